/*
 * Draws the current report page to scale and turns mouse, key and drop events into edits of the
 * DesignerDocument. Points pass between widget pixels and page millimetres through toPixels and
 * toMm, offset by Border and scaled by pixelsPerMm; DesignGeometry, rebuilt from the current page
 * on each call, gives the band and object rectangles in page millimetres. A left press picks a
 * DragMode and fills drag_, moves past DragThreshold mark it started and refresh outlines_ for
 * paintEvent, and the release commits a single edit, while a press that never moves only selects.
 * The document's changed and selectionChanged signals resize and repaint the widget.
 */
#include "platform/report/designer/PageCanvas.h"

#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/DesignerActions.h"
#include "platform/report/designer/LayoutEdits.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace report::designer {
namespace {

constexpr double Border = 16;        // pixels of desk around the page
constexpr double DragThreshold = 3;  // pixels before a press becomes a drag
constexpr double EdgeTolerance = 3;  // pixels around a band's lower edge and a line

// Which edges of the object's rectangle each handle drags: a corner handle moves two edges, a side
// handle one.
bool movesLeft(Handle h) { return h == Handle::TopLeft || h == Handle::Left || h == Handle::BottomLeft; }
bool movesRight(Handle h) { return h == Handle::TopRight || h == Handle::Right || h == Handle::BottomRight; }
bool movesTop(Handle h) { return h == Handle::TopLeft || h == Handle::Top || h == Handle::TopRight; }
bool movesBottom(Handle h) { return h == Handle::BottomLeft || h == Handle::Bottom || h == Handle::BottomRight; }

Qt::CursorShape handleCursor(Handle h)
{
    switch (h) {
    case Handle::TopLeft:
    case Handle::BottomRight: return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft: return Qt::SizeBDiagCursor;
    case Handle::Top:
    case Handle::Bottom: return Qt::SizeVerCursor;
    case Handle::Left:
    case Handle::Right: return Qt::SizeHorCursor;
    case Handle::None: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

PageCanvas::PageCanvas(DesignerDocument &doc, QWidget *parent) : QWidget(parent), doc_(doc)
{
    setObjectName(QStringLiteral("canvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Mouse tracking lets moves without a pressed button reach mouseMoveEvent, which reports the
    // pointer and sets the cursor; strong focus lets the canvas take the arrow keys.
    setMouseTracking(true);
    connect(&doc_, &DesignerDocument::changed, this, &PageCanvas::relayout);
    connect(&doc_, &DesignerDocument::selectionChanged, this, &PageCanvas::relayout);
    relayout();
}

void PageCanvas::setZoom(double zoom)
{
    // Zoom is held between a quarter and four times; the widget is resized since sizeHint scales
    // with it.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    relayout();
}

void PageCanvas::setGrid(double mm)
{
    // The grid is kept at 0.1 mm or more; only a repaint is needed since the page size does not
    // change.
    grid_ = std::max(0.1, mm);
    update();
}

void PageCanvas::setSnapToGrid(bool on)
{
    snap_ = on;
    update();
}

void PageCanvas::armTool(std::optional<ReportObject::Kind> kind)
{
    tool_ = kind;
    // Only disarming emits toolDisarmed; arming just switches to the cross cursor.
    setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
    if (!kind)
        emit toolDisarmed();
}

// Logical dots per inch over 25.4 give pixels per mm at zoom 1: at 96 dpi and zoom 2 about 3.78 ×
// 2 = 7.56.
double PageCanvas::pixelsPerMm() const { return logicalDpiX() / 25.4 * zoom_; }

// The page's origin lies Border pixels in from the widget's corner: at 96 dpi and zoom 1, 10 mm
// maps to about 16 + 37.8 = 53.8 pixels.
QPointF PageCanvas::toPixels(QPointF mm) const { return mm * pixelsPerMm() + QPointF(Border, Border); }

QPointF PageCanvas::toMm(QPointF pixels) const { return (pixels - QPointF(Border, Border)) / pixelsPerMm(); }

// Built anew from the current page on every call, so it always matches the document; methods that
// need it several times keep a local copy.
DesignGeometry PageCanvas::geometry() const { return DesignGeometry(*doc_.currentPage()); }

double PageCanvas::snapped(double mm) const { return report::designer::snapToGrid(mm, effectiveGrid()); }

QSize PageCanvas::sizeHint() const
{
    const QSizeF page = geometry().pageSize() * pixelsPerMm();
    // The page plus the desk on both sides; one pixel is added because the casts truncate.
    return {int(page.width() + 2 * Border) + 1, int(page.height() + 2 * Border) + 1};
}

void PageCanvas::relayout()
{
    resize(sizeHint());
    update();
}

bool PageCanvas::event(QEvent *event)
{
    // Tab walks through the bands and objects of the page instead of leaving the canvas.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Handled in event() because QWidget::event would otherwise use Tab and Backtab to
            // move focus before keyPressEvent sees them; Backtab walks backwards.
            selectNext(doc_, key->key() == Qt::Key_Tab ? 1 : -1);
            return true;
        }
    }
    return QWidget::event(event);
}

void PageCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x8c, 0x8c, 0x8c));
    // The translation puts the page origin where toPixels puts it, so the drawing lines up with
    // the hit tests; outlines_ carries the current drag's rectangles to the painter.
    p.translate(Border, Border);
    DesignView view;
    view.dotsPerMm = logicalDpiX() / 25.4;
    view.zoom = zoom_;
    view.grid = grid_;
    view.selection = doc_.selection();
    view.outlines = outlines_;
    painter_.paint(p, *doc_.currentPage(), geometry(), view);
}

Handle PageCanvas::handleAt(QPointF pixels) const
{
    // Only one selected object has handles; a group is moved, not resized, by the mouse.
    const ReportObject *o = doc_.selectedObject();
    if (!o || doc_.selection().isMultiple())
        return Handle::None;
    const QRectF mm = geometry().objectRect(doc_.selection().band, o->geometry);
    const QRectF r(toPixels(mm.topLeft()), toPixels(mm.bottomRight()));
    // Handles are hit in widget pixels, each handle's rectangle grown by one pixel on every side.
    for (int h = 0; h < HandleCount; ++h)
        if (handleRect(r, Handle(h)).adjusted(-1, -1, 1, 1).contains(pixels))
            return Handle(h);
    return Handle::None;
}

std::pair<int, int> PageCanvas::objectAt(QPointF mm) const
{
    const DesignGeometry geo = geometry();
    const ReportPage &page = *doc_.currentPage();
    // The edge tolerance is given in pixels, so it is turned into mm: 3 pixels at 96 dpi and zoom
    // 1 are about 0.79 mm.
    const double tolerance = EdgeTolerance / pixelsPerMm();
    // Bands and objects are searched from the last back, so where rectangles overlap the object
    // latest in the lists is hit.
    for (int b = int(page.bands.size()) - 1; b >= 0; --b) {
        const auto &objects = page.bands[size_t(b)]->objects;
        for (int o = int(objects.size()) - 1; o >= 0; --o) {
            // Normalized because a line's rectangle may run backwards, which resizePlace allows; a
            // line may also be zero high, so it alone is widened by the tolerance to be hittable.
            QRectF r = geo.objectRect(b, objects[size_t(o)]->geometry).normalized();
            if (objects[size_t(o)]->kind == ReportObject::Kind::Line)
                r.adjust(-tolerance, -tolerance, tolerance, tolerance);
            if (r.contains(mm))
                return {b, o};
        }
    }
    return {-1, -1};
}

QRectF PageCanvas::resizePlace(const Drag &drag, QPointF mm) const
{
    // The edges a handle holds follow the mouse, onto the grid of the object's band.
    const DesignGeometry geo = geometry();
    const QPointF delta = mm - drag.start;
    // startRect is in page mm; taking off the band's top-left makes it band-relative, so snapping
    // uses the band's grid and the result can be stored as the geometry. E.g. band top 40, bottom
    // edge at 52 dragged down 3.4 on a grid of 5: 12 + 3.4 = 15.4 snaps to 15.
    QRectF r = drag.startRect.translated(-geo.bands()[size_t(drag.band)].area.topLeft());
    const Handle h = drag.handle;
    if (movesLeft(h)) r.setLeft(snapped(r.left() + delta.x()));
    if (movesRight(h)) r.setRight(snapped(r.right() + delta.x()));
    if (movesTop(h)) r.setTop(snapped(r.top() + delta.y()));
    if (movesBottom(h)) r.setBottom(snapped(r.bottom() + delta.y()));
    // Only objects other than lines are normalized, so dragging an edge past its opposite swaps
    // the two; a line keeps its direction.
    if (doc_.selectedObject()->kind != ReportObject::Kind::Line)
        r = r.normalized();
    return r;
}

std::vector<QRectF> PageCanvas::dragOutlines(const Drag &drag, QPointF mm)
{
    const DesignGeometry geo = geometry();
    switch (drag.mode) {
    case DragMode::MoveObjects: {
        // plannedMove gives each selected object's band and geometry after the move; only the
        // first one is reported through draggedTo.
        const std::vector<Placement> places = plannedMove(*doc_.currentPage(), doc_.selection(), mm - drag.start, effectiveGrid());
        std::vector<QRectF> rects;
        for (const Placement &place : places)
            rects.push_back(geo.objectRect(place.band, place.geometry));
        if (!places.empty())
            emit draggedTo(places.front().geometry);
        return rects;
    }
    case DragMode::ResizeObject: {
        const QRectF r = resizePlace(drag, mm);
        emit draggedTo(r);
        return {geo.objectRect(drag.band, r)};
    }
    case DragMode::BandHeight: {
        QRectF r = drag.startRect;
        // The same formula as the release uses, so the outline shows the height that will be set;
        // it never goes below zero.
        r.setHeight(std::max(0.0, snapped(drag.startRect.height() + mm.y() - drag.start.y())));
        return {r};
    }
    // A band's caption outline follows the mouse up and down only.
    case DragMode::MoveBand: return {drag.startRect.translated(0, mm.y() - drag.start.y())};
    // Normalized so dragging up or left still gives a valid rectangle.
    case DragMode::RubberBand: return {QRectF(drag.start, mm).normalized()};
    case DragMode::None: break;
    }
    return {};
}

void PageCanvas::cancelDrag()
{
    // Throws away the drag and its outlines without any edit.
    drag_ = Drag{};
    outlines_.clear();
    update();
}

void PageCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF mm = toMm(event->position());
    const DesignGeometry geo = geometry();
    const int page = doc_.selection().page;
    if (event->button() == Qt::RightButton && drag_.mode == DragMode::None) {
        // The context menu works on what is under the mouse; a group stays when pressed on.
        setFocus();
        const auto [band, object] = objectAt(mm);
        if (object < 0)
            doc_.select({page, geo.bandAt(mm, true), -1});
        else if (!doc_.selection().contains({band, object}))
            doc_.select({page, band, object});
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    // Shift or Ctrl adds to the selection instead of replacing it, and stops the resize, band
    // height and band move below.
    const bool adding = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    drag_ = Drag{};
    drag_.start = mm;
    drag_.adding = adding;

    if (tool_) {
        const int band = geo.bandAt(mm, false);
        // The object goes at the press point in band-relative mm, with the grid passed on; the
        // tool is disarmed even when the press misses every band.
        if (band >= 0)
            addObject(doc_, *tool_, band, mm - geo.bands()[size_t(band)].area.topLeft(), effectiveGrid());
        armTool(std::nullopt);
        return;
    }
    // Handles are tried before objects, so a handle lying over a neighbouring object still
    // resizes.
    if (const Handle h = handleAt(event->position()); h != Handle::None && !adding) {
        drag_.mode = DragMode::ResizeObject;
        drag_.handle = h;
        drag_.band = doc_.selection().band;
        // Kept in page mm; resizePlace makes it band-relative.
        drag_.startRect = geo.objectRect(drag_.band, doc_.selectedObject()->geometry);
        return;
    }
    if (const auto [band, object] = objectAt(mm); object >= 0) {
        const ObjectRef ref{band, object};
        if (adding) {
            toggleObject(doc_, ref);
            return;
        }
        // Pressing on a member of a group keeps the group, so that it can be dragged together.
        if (doc_.selection().contains(ref) && doc_.selection().isMultiple())
            drag_.collapseTo = ref;
        else
            doc_.select({page, band, object});
        // collapseTo is used only if the press never becomes a drag: the release then selects just
        // the pressed object.
        drag_.mode = DragMode::MoveObjects;
        return;
    }
    // A band's lower edge is tried only when no object lies under the mouse, the same order
    // updateCursor uses for its vertical cursor.
    if (const int band = geo.bandEdgeAt(mm, EdgeTolerance / pixelsPerMm()); band >= 0 && !adding) {
        doc_.select({page, band, -1});
        drag_.mode = DragMode::BandHeight;
        drag_.band = band;
        drag_.startRect = geo.bands()[size_t(band)].area;
        return;
    }
    const int band = geo.bandAt(mm, true);
    if (band >= 0 && geo.bands()[size_t(band)].caption.contains(mm) && !adding) {
        doc_.select({page, band, -1});
        drag_.mode = DragMode::MoveBand;
        drag_.band = band;
        drag_.startRect = geo.bands()[size_t(band)].caption;
        return;
    }
    // Empty space: the band or page under it is selected, and a drag from here is a rubber band.
    if (!adding)
        doc_.select({page, band, -1});
    // The rubber band starts even when adding; the release then passes drag.adding on to
    // selectObjects.
    drag_.mode = DragMode::RubberBand;
}

void PageCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF mm = toMm(event->position());
    const DesignGeometry geo = geometry();
    const int under = geo.bandAt(mm, false);
    // The position goes out relative to the band under the mouse, or in page mm when no band is
    // there.
    emit pointerMoved(under, under < 0 ? mm : mm - geo.bands()[size_t(under)].area.topLeft());
    if (drag_.mode == DragMode::None) {
        updateCursor(event->position());
        return;
    }
    if (!drag_.started) {
        // The threshold is measured in pixels: 2 pixels right and 1 down give a Manhattan length
        // of 3, which starts the drag.
        const QPointF moved = (mm - drag_.start) * pixelsPerMm();
        if (moved.manhattanLength() < DragThreshold)
            return;
        drag_.started = true;
    }
    outlines_ = dragOutlines(drag_, mm);
    update();
}

void PageCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // drag_ is emptied before any edit runs, whatever button was released.
    const Drag drag = std::exchange(drag_, Drag{});
    outlines_.clear();
    if (event->button() != Qt::LeftButton) {
        update();
        return;
    }
    // A press that never moved has already selected at press time; only a kept group is collapsed
    // here.
    if (!drag.started) {
        if (drag.collapseTo)
            doc_.select({doc_.selection().page, drag.collapseTo->band, drag.collapseTo->object});
        update();
        return;
    }
    const QPointF mm = toMm(event->position());
    switch (drag.mode) {
    case DragMode::MoveObjects: moveSelection(doc_, mm - drag.start, effectiveGrid()); break;
    case DragMode::ResizeObject: setObjectGeometry(doc_, resizePlace(drag, mm)); break;
    case DragMode::BandHeight:
        // Same formula as dragOutlines, so the band ends at the height its outline showed.
        setBandHeight(doc_, drag.band, std::max(0.0, snapped(drag.startRect.height() + mm.y() - drag.start.y())));
        break;
    case DragMode::MoveBand: {
        const DesignGeometry geo = geometry();
        int to = geo.bandAt(mm, true);
        // Dropped outside every band: above the starting point the band goes first, otherwise
        // last.
        if (to < 0)
            to = mm.y() < drag.start.y() ? 0 : int(geo.bands().size()) - 1;
        moveBand(doc_, drag.band, to);
        break;
    }
    case DragMode::RubberBand:
        selectObjects(doc_, objectsTouching(*doc_.currentPage(), geometry(), QRectF(drag.start, mm)), drag.adding);
        break;
    case DragMode::None: break;
    }
    update();
}

void PageCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    if (const auto [band, object] = objectAt(toMm(event->position())); object >= 0) {
        // Clearing drag_ makes the release that follows find no drag and change nothing.
        drag_ = Drag{};
        doc_.select({doc_.selection().page, band, object});
        emit editRequested();
    }
}

void PageCanvas::updateCursor(QPointF pixels)
{
    // An armed tool keeps its cross cursor.
    if (tool_)
        return;
    if (const Handle h = handleAt(pixels); h != Handle::None) {
        setCursor(handleCursor(h));
        return;
    }
    const QPointF mm = toMm(pixels);
    if (objectAt(mm).second < 0 && geometry().bandEdgeAt(mm, EdgeTolerance / pixelsPerMm()) >= 0)
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void PageCanvas::keyPressEvent(QKeyEvent *event)
{
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // Delete removes the selection; Escape first drops an armed tool and any drag.
    case Qt::Key_Delete: deleteSelection(doc_); return;
    case Qt::Key_Escape:
        if (tool_ || drag_.mode != DragMode::None) {
            armTool(std::nullopt);
            cancelDrag();
            return;
        }
        // Escape lets go of the selected objects first; only then does it close the designer.
        if (const Selection &s = doc_.selection(); s.object >= 0) {
            doc_.select({s.page, s.band, -1});
            return;
        }
        // Handed on to QWidget so the keys reach the parent.
        QWidget::keyPressEvent(event);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    // Ctrl moves in tenths of a millimetre, off the grid; otherwise from grid line to grid line
    // (whole millimetres when snapping is off).
    const bool fine = event->modifiers() & Qt::ControlModifier;
    const bool toGrid = snap_ && !fine;
    const double step = fine ? 0.1 : toGrid ? grid_ : 1.0;
    // Shift resizes the selection by the same step instead of moving it.
    if (event->modifiers() & Qt::ShiftModifier)
        resizeSelection(doc_, dx, dy, step, toGrid);
    else
        nudgeSelection(doc_, dx, dy, step, toGrid);
}

void PageCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying a field from the data tree are taken.
    if (fieldFromMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void PageCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    // Accepted only over a band, so the drag shows where a drop is possible.
    if (fieldFromMimeData(event->mimeData()) && geometry().bandAt(toMm(event->position()), false) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PageCanvas::dropEvent(QDropEvent *event)
{
    const auto field = fieldFromMimeData(event->mimeData());
    const QPointF mm = toMm(event->position());
    const DesignGeometry geo = geometry();
    const int band = geo.bandAt(mm, false);
    if (!field || band < 0) {
        event->ignore();
        return;
    }
    // The text is placed at band-relative mm, with the grid passed on.
    addFieldText(doc_, field->binding, field->field, band, mm - geo.bands()[size_t(band)].area.topLeft(), effectiveGrid());
    event->acceptProposedAction();
    // The canvas takes focus so the keys act on the new text at once.
    setFocus();
}

} // namespace report::designer
