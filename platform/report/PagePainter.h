#pragma once
// Draws prepared pages with QPainter: the same code serves the screen, the printer and PDF.

#include "platform/report/PreparedReport.h"

#include <QPainter>
#include <map>
#include <tuple>

namespace report {

// Pictures scaled down for one output, each made once however many pages show it, so that a PDF
// holds it once.
class ScaledPictures {
public:
    QImage scaled(const QImage &image, const QSize &size);

private:
    std::map<std::tuple<qint64, int, int>, QImage> images_;
};

struct PaintOptions {
    bool background = true; // the page's background fill
    // Pictures with more pixels than this resolution needs at the size they are placed in are
    // scaled down to it (never up); 0 draws them as they are.
    double maxPictureDpi = 0;
    ScaledPictures *scaledPictures = nullptr; // keeps scaled pictures across pages
};

// Draws `page` with its top-left corner at the painter's origin, `dotsPerMm` painter units per mm
// (a PDF writer at 1200 dpi: 1200 / 25.4). Fonts follow the painter's device resolution.
void paintPage(QPainter &painter, const PreparedPage &page, double dotsPerMm, const PaintOptions &options = {});

// Renders a page into an image at `dpi` (tests, thumbnails of pages).
QImage renderPage(const PreparedPage &page, double dpi);

} // namespace report
