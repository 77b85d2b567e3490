#pragma once
// The designer's edits as undoable steps on its document: what the toolbar, the mouse, the keyboard
// and the data tree do. Positions are millimetres within the band; `grid` 0 means no snapping.
// Edits of objects act on every selected object at once, as one step.

#include "platform/report/designer/DesignerDocument.h"

#include <QPointF>
#include <QRectF>

namespace report::designer {

void addPage(DesignerDocument &doc);
// Refused (false) for the last page: a layout keeps at least one.
bool deletePage(DesignerDocument &doc, int page);

void addBand(DesignerDocument &doc, BandKind kind);
void addObject(DesignerDocument &doc, ReportObject::Kind kind, int band, QPointF at, double grid);
void addFieldText(DesignerDocument &doc, const QString &binding, const QString &field, int band, QPointF at, double grid);
// Deletes the selected objects, or the selected band with its objects.
void deleteSelection(DesignerDocument &doc);

// Shift+click and Ctrl+click: the object joins the selection, or leaves it when it is selected.
void toggleObject(DesignerDocument &doc, ObjectRef ref);
// Ctrl+A: every object of the current page, in page order.
void selectAllObjects(DesignerDocument &doc);
// A rubber band: the objects it touches, added to the objects selected before when `add` is set.
// Touching none leaves the selection as it is.
void selectObjects(DesignerDocument &doc, const std::vector<ObjectRef> &objects, bool add);

// Arrow keys. The selected objects move together (or each grows with resize) so that the first
// of them reaches the next grid line in that direction, or by `step` mm without a grid; none moves
// left of or above its band. A selected band moves up or down in the page's order, or with resize
// changes its height.
void nudgeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid);
void resizeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid);

// Tab and Shift+Tab: the next (direction 1) or previous band or object of the page, each band
// followed by its objects; round at the ends.
void selectNext(DesignerDocument &doc, int direction);

// The selected objects as bytes for the clipboard (a layout holding just them, in page order);
// empty when no object is selected.
QByteArray copySelection(const DesignerDocument &doc);
// Inserts copied objects into the selected band (or the band of the first selected object),
// `offset` mm right of and below where they were (a further `offset` while the first would cover
// an object of the band exactly), renamed when a name is taken; they are selected afterwards.
// False when the bytes hold no object or no band is selected.
bool pasteObjects(DesignerDocument &doc, const QByteArray &bytes, double offset);

// Where the selected objects go when dragged by `delta` mm on the page: the first lands on the
// grid of the band under its new top-left corner (or stays in its band), the others move as far as
// it did and land in the band under their own top-left corner. One entry per selected object, in
// the selection's order.
struct Placement {
    int band = -1;
    QRectF geometry; // within that band
};
std::vector<Placement> plannedMove(const ReportPage &page, const Selection &selection, QPointF delta, double grid);
void moveSelection(DesignerDocument &doc, QPointF delta, double grid);

// Mouse results: the first selected object gets a new size by one of its handles.
void setObjectGeometry(DesignerDocument &doc, const QRectF &geometry);
void setBandHeight(DesignerDocument &doc, int band, double height);
void moveBand(DesignerDocument &doc, int from, int to);

} // namespace report::designer
