#pragma once
// The designer's edits as undoable steps on its document: what the toolbar, the mouse, the keyboard
// and the data tree do. Positions are millimetres within the band; `grid` 0 means no snapping.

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
// Deletes the selected object, or the selected band with its objects.
void deleteSelection(DesignerDocument &doc);

// Arrow keys. An object moves (or grows with resize) to the next grid line in that direction, or by
// `step` mm without a grid; it never moves left of or above its band. A selected band moves up or
// down in the page's order, or with resize changes its height.
void nudgeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid);
void resizeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid);

// Tab and Shift+Tab: the next (direction 1) or previous band or object of the page, each band
// followed by its objects; round at the ends.
void selectNext(DesignerDocument &doc, int direction);

// The selected object as bytes for the clipboard (a layout holding just that object); empty when
// no object is selected.
QByteArray copyObject(const DesignerDocument &doc);
// Inserts a copied object into the selected band (or the band of the selected object), `offset` mm
// right of and below where it was, renamed when its name is taken. False when the bytes hold no
// object or no band is selected.
bool pasteObject(DesignerDocument &doc, const QByteArray &bytes, double offset);

// Mouse results: the selected object gets a new place, possibly in another band of the page.
void placeObject(DesignerDocument &doc, int band, const QRectF &geometry);
void setBandHeight(DesignerDocument &doc, int band, double height);
void moveBand(DesignerDocument &doc, int from, int to);

} // namespace report::designer
