#pragma once
// The selected dialog page of the layout, drawn to scale as the form will look: click a control to
// select it, drag it to move it or its lower right corner to resize it, arrows to move it by a
// pixel (with Shift to resize), Delete to delete it. An armed tool places its control where the
// next click falls.

#include "platform/report/designer/DesignerDocument.h"

#include <QWidget>
#include <optional>

namespace report::designer {

class DialogCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DialogCanvas(DesignerDocument &doc, QWidget *parent = nullptr);

    void setZoom(double zoom);
    void armTool(std::optional<DialogControl::Kind> kind);
    std::optional<DialogControl::Kind> armedTool() const { return tool_; }

    // Between pixels of the form and this widget's pixels.
    QPointF toWidget(QPoint form) const;
    QPoint toForm(QPointF widget) const;

    QSize sizeHint() const override;

signals:
    void toolDisarmed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class DragMode { None, Move, Resize };
    const DialogPage *page() const;
    const DialogControl *selectedControl() const;
    QRectF widgetRect(const QRect &form) const;
    QRectF resizeHandle(const QRect &form) const;
    int controlAt(QPoint form) const;
    void relayout();

    DesignerDocument &doc_;
    double zoom_ = 1;
    std::optional<DialogControl::Kind> tool_;
    DragMode drag_ = DragMode::None;
    QPoint dragStart_;   // form pixels
    QRect startRect_;    // the control when the drag began
    QRect dragged_;      // where it would go
};

// Draws a control as the form shows it, in form pixels.
void paintDialogControl(QPainter &painter, const DialogControl &control);

} // namespace report::designer
