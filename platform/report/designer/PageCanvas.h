#pragma once
// The page being designed, drawn to scale: click to select (Shift or Ctrl+click adds an object to
// the selection or takes it out, a rubber band dragged over empty space selects what it touches),
// drag to move the selected objects or to resize an object or a band, arrows to move (with Shift
// to resize, with Ctrl in tenths of a millimetre), Delete to delete, Escape to let go of the
// selected objects, drop a field from the data tree onto a band. An armed tool places its object
// where the next click on a band falls.

#include "platform/report/designer/DesignGeometry.h"
#include "platform/report/designer/DesignPainter.h"
#include "platform/report/designer/DesignerDocument.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace report::designer {

class PageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PageCanvas(DesignerDocument &doc, QWidget *parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    void setGrid(double mm);
    double grid() const { return grid_; }
    void setSnapToGrid(bool on);
    bool snapToGrid() const { return snap_; }

    void armTool(std::optional<ReportObject::Kind> kind);
    std::optional<ReportObject::Kind> armedTool() const { return tool_; }

    // Between millimetres on the drawn page and this widget's pixels.
    QPointF toPixels(QPointF mm) const;
    QPointF toMm(QPointF pixels) const;
    DesignGeometry geometry() const;

    QSize sizeHint() const override;

signals:
    void toolDisarmed();
    // A double-click on an object: edit what it shows.
    void editRequested();
    // The mouse over the page: where it is in mm within the band under it (-1: no band, then in mm
    // on the drawn page).
    void pointerMoved(int band, QPointF mm);
    // While the first selected object is dragged or resized: where it would go within its band.
    void draggedTo(const QRectF &geometry);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class DragMode { None, MoveObjects, ResizeObject, BandHeight, MoveBand, RubberBand };
    struct Drag {
        DragMode mode = DragMode::None;
        QPointF start;      // mm
        QRectF startRect;   // mm on the page: the resized object, or the band's area
        Handle handle = Handle::None;
        int band = -1;
        bool started = false; // moved far enough to count as a drag, not a click
        bool adding = false;  // Shift or Ctrl held: a rubber band adds to the selection
        std::optional<ObjectRef> collapseTo; // a click without dragging on a member of a group selects it alone
    };

    double pixelsPerMm() const;
    double effectiveGrid() const { return snap_ ? grid_ : 0; }
    double snapped(double mm) const;
    Handle handleAt(QPointF pixels) const;
    // The topmost object under the point, as band and object index.
    std::pair<int, int> objectAt(QPointF mm) const;
    // Where the resized object would go within its band.
    QRectF resizePlace(const Drag &drag, QPointF mm) const;
    // What the drag shows while the mouse is at `mm`.
    std::vector<QRectF> dragOutlines(const Drag &drag, QPointF mm);
    void cancelDrag();
    void updateCursor(QPointF pixels);
    void relayout();

    DesignerDocument &doc_;
    DesignPainter painter_;
    double zoom_ = 1;
    double grid_ = 2.5;
    bool snap_ = true;
    std::optional<ReportObject::Kind> tool_;
    Drag drag_;
    std::vector<QRectF> outlines_;
};

} // namespace report::designer
