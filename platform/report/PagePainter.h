#pragma once
// Draws prepared pages with QPainter: the same code serves the screen, the printer and PDF.

#include "platform/report/PreparedReport.h"

#include <QPainter>

namespace report {

// Draws `page` with its top-left corner at the painter's origin, `dotsPerMm` painter units per mm
// (a PDF writer at 1200 dpi: 1200 / 25.4). Fonts follow the painter's device resolution.
void paintPage(QPainter &painter, const PreparedPage &page, double dotsPerMm);

// Renders a page into an image at `dpi` (tests, thumbnails of pages).
QImage renderPage(const PreparedPage &page, double dpi);

} // namespace report
