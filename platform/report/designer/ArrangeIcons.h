#pragma once
// Small pictures for the alignment and order buttons of the designer's tool bar, drawn here so
// that the designer needs no image files.

#include "platform/report/designer/Arrange.h"

#include <QIcon>

namespace report::designer {

QIcon alignmentIcon(Alignment alignment);
// "In den Vordergrund" (front) and "In den Hintergrund".
QIcon orderIcon(bool front);

} // namespace report::designer
