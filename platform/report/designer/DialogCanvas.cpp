/*
 * Draws and edits the dialog page that the document's selection names. paintDialogControl renders
 * each control kind in form pixels. The canvas adds a title bar and, around the selected control,
 * a dashed frame with one resize handle. Form pixels map to widget pixels through Margin,
 * TitleHeight and zoom_. A left click places an armed tool's control, starts a resize at the
 * handle, or selects a control and starts moving it. During a drag only dragged_ changes and
 * painting shows it, and release commits one setControlGeometry. The canvas re-sizes and repaints
 * on every document change or selection change.
 */
#include "platform/report/designer/DialogCanvas.h"

#include "platform/report/designer/DialogEdits.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace report::designer {
namespace {

const int Margin = 16;       // widget pixels around the form
const int TitleHeight = 24;  // the form's title bar, in form pixels
const double HandleSize = 7; // widget pixels

void box(QPainter &p, const QRect &r, const QColor &fill)
{
    p.setPen(QColor(0x7a, 0x7a, 0x7a));
    p.setBrush(fill);
    // With a 1-pixel pen, drawRect covers one pixel beyond the right and bottom, so the rect is
    // shrunk by 1 to stay inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

void paintDialogControl(QPainter &p, const DialogControl &c)
{
    const QRect r = c.geometry;
    // Text in boxed controls is inset 4 pixels on each side.
    const QRect inner = r.adjusted(4, 0, -4, 0);
    p.save();
    // The clip keeps long text inside the control.
    p.setClipRect(r);
    switch (c.kind) {
    case DialogControl::Kind::Label:
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, c.text);
        break;
    case DialogControl::Kind::Edit:
        box(p, r, Qt::white);
        p.setPen(Qt::black);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, c.text);
        break;
    case DialogControl::Kind::Memo:
        box(p, r, Qt::white);
        p.setPen(Qt::black);
        p.drawText(inner.adjusted(0, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c.text);
        break;
    case DialogControl::Kind::CheckBox: {
        // The 13x13 box is centred vertically at the left edge, and the text starts 18 pixels
        // right.
        const QRect tick(r.left(), r.center().y() - 6, 13, 13);
        box(p, tick, Qt::white);
        if (c.checked) {
            p.setPen(QPen(Qt::black, 2));
            p.drawPolyline(QPolygon({tick.topLeft() + QPoint(3, 6), tick.topLeft() + QPoint(5, 9), tick.topLeft() + QPoint(10, 3)}));
        }
        p.setPen(Qt::black);
        p.drawText(r.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, c.text);
        break;
    }
    case DialogControl::Kind::ComboBox:
    case DialogControl::Kind::DateEdit: {
        box(p, r, Qt::white);
        // The arrow strip is 16 pixels wide inside the border, and the text area loses the same 16
        // pixels.
        const QRect arrow(r.right() - 16, r.top() + 1, 16, r.height() - 2);
        p.fillRect(arrow, QColor(0xe6, 0xe6, 0xe6));
        p.setPen(Qt::black);
        p.drawText(arrow, Qt::AlignCenter, QStringLiteral("▾"));
        // A combo box shows its chosen item when itemIndex is in range and its text otherwise;
        // itemIndex 2 with 2 items shows the text.
        const QString shown = c.kind == DialogControl::Kind::DateEdit
                                  ? c.date.toString(QStringLiteral("dd.MM.yyyy"))
                                  : (c.itemIndex >= 0 && c.itemIndex < c.items.size() ? c.items.at(c.itemIndex) : c.text);
        p.drawText(inner.adjusted(0, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
        break;
    }
    case DialogControl::Kind::Button:
        p.setPen(QColor(0x7a, 0x7a, 0x7a));
        p.setBrush(QColor(0xe1, 0xe1, 0xe1));
        // The half-pixel inset keeps the antialiased outline within r.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, c.text);
        break;
    }
    p.restore();
    if (!c.visible) {
        // Hidden controls stay visible to the author, marked as such.
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

DialogCanvas::DialogCanvas(DesignerDocument &doc, QWidget *parent) : QWidget(parent), doc_(doc)
{
    setObjectName(QStringLiteral("dialogCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Both signals can change the dialog shown or its size.
    connect(&doc_, &DesignerDocument::changed, this, &DialogCanvas::relayout);
    connect(&doc_, &DesignerDocument::selectionChanged, this, &DialogCanvas::relayout);
    relayout();
}

const DialogPage *DialogCanvas::page() const
{
    const int d = doc_.selection().dialog;
    // This is null when no dialog is selected; painting and mouse presses then do nothing.
    return d >= 0 ? &doc_.report().dialogs[size_t(d)] : nullptr;
}

const DialogControl *DialogCanvas::selectedControl() const
{
    const DialogPage *p = page();
    const int c = doc_.selection().control;
    return p && c >= 0 ? &p->controls[size_t(c)] : nullptr;
}

void DialogCanvas::setZoom(double zoom)
{
    zoom_ = zoom;
    relayout();
}

void DialogCanvas::armTool(std::optional<DialogControl::Kind> kind)
{
    tool_ = kind;
    setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
}

QPointF DialogCanvas::toWidget(QPoint form) const
{
    // The title bar sits above form y 0. At zoom 2, form (10, 5) maps to (16 + 20, 16 + 29 × 2) =
    // (36, 74).
    return QPointF(Margin + form.x() * zoom_, Margin + (TitleHeight + form.y()) * zoom_);
}

QPoint DialogCanvas::toForm(QPointF widget) const
{
    // This is the inverse of toWidget: at zoom 2, widget (36, 74) maps back to (10, 29 − 24) =
    // (10, 5).
    return QPoint(qRound((widget.x() - Margin) / zoom_), qRound((widget.y() - Margin) / zoom_) - TitleHeight);
}

QRectF DialogCanvas::widgetRect(const QRect &form) const
{
    return QRectF(toWidget(form.topLeft()), QSizeF(form.size()) * zoom_);
}

QRectF DialogCanvas::resizeHandle(const QRect &form) const
{
    // The handle is centred on the bottom-right corner and keeps 7 widget pixels at any zoom.
    const QPointF corner = widgetRect(form).bottomRight();
    return QRectF(corner - QPointF(HandleSize / 2, HandleSize / 2), QSizeF(HandleSize, HandleSize));
}

QSize DialogCanvas::sizeHint() const
{
    const QSize form = page() ? page()->size : QSize(0, 0);
    // A 300×200 form at zoom 1.5 gives 450 + 32 by 224 × 1.5 + 32, that is 482×368.
    return QSize(int(form.width() * zoom_) + 2 * Margin, int((form.height() + TitleHeight) * zoom_) + 2 * Margin);
}

void DialogCanvas::relayout()
{
    resize(sizeHint());
    update();
}

int DialogCanvas::controlAt(QPoint form) const
{
    const DialogPage *p = page();
    if (!p)
        return -1;
    // Controls are searched from last to first, so where controls overlap, the one painted last
    // wins.
    for (int i = int(p->controls.size()) - 1; i >= 0; --i)
        if (p->controls[size_t(i)].geometry.contains(form))
            return i;
    return -1;
}

void DialogCanvas::paintEvent(QPaintEvent *)
{
    const DialogPage *p = page();
    if (!p)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(Margin, Margin);
    painter.scale(zoom_, zoom_);
    const QRect title(0, 0, p->size.width(), TitleHeight);
    painter.fillRect(title, QColor(0x2b, 0x57, 0x97));
    painter.setPen(Qt::white);
    painter.drawText(title.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     p->caption.isEmpty() ? p->name : p->caption);
    painter.fillRect(QRect(0, TitleHeight, p->size.width(), p->size.height()), QColor(0xf0, 0xf0, 0xf0));
    painter.translate(0, TitleHeight);
    for (int i = 0; i < int(p->controls.size()); ++i) {
        // A copy carries the dragged geometry, so the document is not touched until release.
        DialogControl shown = p->controls[size_t(i)];
        if (i == doc_.selection().control && drag_ != DragMode::None)
            shown.geometry = dragged_;
        paintDialogControl(painter, shown);
    }
    // The frame and handle are drawn in widget pixels, so their thickness does not change with
    // zoom.
    painter.resetTransform();
    if (const DialogControl *c = selectedControl()) {
        const QRect g = drag_ != DragMode::None ? dragged_ : c->geometry;
        painter.setPen(QPen(QColor(0x1e, 0x5a, 0xd2), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(widgetRect(g).adjusted(-1, -1, 0, 0));
        painter.setPen(Qt::black);
        painter.setBrush(QColor(0x1e, 0x5a, 0xd2));
        painter.drawRect(resizeHandle(g));
    }
}

void DialogCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    const DialogPage *p = page();
    if (!p || event->button() != Qt::LeftButton)
        return;
    const QPoint at = toForm(event->position());
    const Selection &s = doc_.selection();
    // The tool works once: it is disarmed and toolDisarmed is emitted before the control is added
    // at the click point.
    if (tool_) {
        const DialogControl::Kind kind = *tool_;
        armTool(std::nullopt);
        emit toolDisarmed();
        addDialogControl(doc_, kind, at);
        return;
    }
    // The handle is tested before the hit test, so its part outside the control still starts a
    // resize.
    if (const DialogControl *c = selectedControl(); c && resizeHandle(c->geometry).contains(event->position())) {
        drag_ = DragMode::Resize;
    } else {
        const int hit = controlAt(at);
        // A click on empty form area selects only the dialog and starts no drag.
        doc_.select(Selection::ofDialog(s.page, s.dialog, hit));
        if (hit < 0)
            return;
        drag_ = DragMode::Move;
    }
    dragStart_ = at;
    // A control is selected here in both branches. dragged_ starts equal to startRect_, so a click
    // without movement commits nothing.
    startRect_ = dragged_ = selectedControl()->geometry;
}

void DialogCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (drag_ == DragMode::None) {
        const DialogControl *c = selectedControl();
        setCursor(tool_ ? Qt::CrossCursor
                  : c && resizeHandle(c->geometry).contains(event->position()) ? Qt::SizeFDiagCursor
                                                                                : Qt::ArrowCursor);
        return;
    }
    const QPoint delta = toForm(event->position()) - dragStart_;
    dragged_ = drag_ == DragMode::Move ? startRect_.translated(delta)
                                       : QRect(startRect_.topLeft(), (startRect_.size() + QSize(delta.x(), delta.y())).expandedTo(QSize(4, 4)));
    update();
}

void DialogCanvas::mouseReleaseEvent(QMouseEvent *)
{
    if (drag_ == DragMode::None)
        return;
    drag_ = DragMode::None;
    // Only a real change is committed, as one undo step for the whole drag.
    if (dragged_ != startRect_)
        setControlGeometry(doc_, dragged_);
    update();
}

void DialogCanvas::keyPressEvent(QKeyEvent *event)
{
    const DialogControl *c = selectedControl();
    if (!c) {
        QWidget::keyPressEvent(event);
        return;
    }
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    case Qt::Key_Delete:
        deleteDialogControl(doc_);
        return;
    case Qt::Key_Escape:
        // Escape keeps the dialog but drops its control from the selection.
        doc_.select(Selection::ofDialog(doc_.selection().page, doc_.selection().dialog));
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    QRect g = c->geometry;
    if (event->modifiers() & Qt::ShiftModifier)
        g.setSize((g.size() + QSize(step.x(), step.y())).expandedTo(QSize(4, 4)));
    else
        g.translate(step);
    // Held arrows make one undo step.
    setControlGeometry(doc_, g, QStringLiteral("dialogArrows"));
}

} // namespace report::designer
