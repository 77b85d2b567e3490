#pragma once
// Fonts and text measures shared by preparation and drawing. Text is measured on a reference device
// of 1200 dpi, the resolution the PDF export draws at, so that wrapped lines agree with the PDF.

#include "platform/report/HtmlText.h"
#include "platform/report/ReportModel.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace report {

inline constexpr double ReferenceDpi = 1200;

QFont toQFont(const Font &font);
QPaintDevice &referenceDevice();
inline double mmToReference(double mm) { return mm * ReferenceDpi / 25.4; }
inline double referenceToMm(double px) { return px * 25.4 / ReferenceDpi; }

// Height in mm of `text` set in `font` within `widthMm`, wrapped at word boundaries when `wrap`.
double textHeight(const QFont &font, const QString &text, double widthMm, bool wrap);

// How much of `text` fits in `heightMm` as whole lines, laid out as `textHeight` does: the index
// of the first character of the first line that does not fit (text.size() when all fit, 0 when
// not even the first line does).
qsizetype textFitting(const QFont &font, const QString &text, double widthMm, bool wrap, double heightMm);

// A text with styled runs (HTML tags) set on the reference device within `widthMm`. The engine
// measures with it and the painter draws with it, so lines break alike on screen, printer and PDF.
class StyledTextLayout {
public:
    StyledTextLayout(const QString &text, const std::vector<StyledRun> &runs, const Font &base, HAlign align,
                     double widthMm, bool wrap);
    double height() const { return heightMm_; } // mm
    // Like textFitting: where the first line that does not fit in `heightMm` starts.
    qsizetype fitting(double heightMm) const;
    // Draws with the top-left corner of the first line at `topLeft`, in reference device units.
    void draw(QPainter &painter, QPointF topLeft) const { layout_.draw(&painter, topLeft); }

private:
    QTextLayout layout_;
    double heightMm_ = 0;
};

} // namespace report
