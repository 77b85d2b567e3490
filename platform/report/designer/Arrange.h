#pragma once
// Alignment and stacking order of the selected objects, each one undoable step. Alignment follows
// the first selected object; positions stay within each object's own band (the vertical ones
// compare positions within the bands when the objects lie in different bands).

#include "platform/report/designer/DesignerDocument.h"

#include <QRectF>
#include <vector>

namespace report::designer {

enum class Alignment {
    Lefts,
    Rights,
    Tops,
    Bottoms,
    HorizontalCentres, // the centres on one vertical line
    VerticalCentres,   // the centres on one horizontal line
    SameWidth,
    SameHeight,
    CentreInBand,      // each object in the middle of its band's width
};
inline constexpr int AlignmentCount = int(Alignment::CentreInBand) + 1;

QString alignmentCaption(Alignment alignment);

// The geometries after aligning them to the first one (`bandWidth` for centring in the band). A
// line keeps its direction; nothing ends up left of or above its band.
std::vector<QRectF> aligned(Alignment alignment, const std::vector<QRectF> &geometries, double bandWidth);

// Whether the selection gives the alignment something to do: two objects, or one to centre.
bool canAlign(const DesignerDocument &doc, Alignment alignment);
void alignSelection(DesignerDocument &doc, Alignment alignment);

// "In den Vordergrund" and "In den Hintergrund": the selected objects go to the end (drawn last, on
// top) or the start of their band's list, keeping their order among themselves.
void bringToFront(DesignerDocument &doc);
void sendToBack(DesignerDocument &doc);

} // namespace report::designer
