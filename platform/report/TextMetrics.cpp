#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace report {

QFont toQFont(const Font &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Unhinted glyphs measure the same at every resolution: screen, reference device and PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPaintDevice &referenceDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return device;
}

namespace {

// The lines of `text` as drawing sets them, each as (start, length) in the text.
std::vector<std::pair<qsizetype, qsizetype>> textLines(const QFont &font, const QString &text, double widthMm, bool wrap)
{
    QString t = text;
    t.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(t, font, &referenceDevice());
    QTextOption opt;
    opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(opt);
    const double width = mmToReference(qMax(widthMm, 0.1));
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

double lineHeight(const QFont &font)
{
    return QFontMetricsF(QFont(font, &referenceDevice()), &referenceDevice()).height();
}

} // namespace

double textHeight(const QFont &font, const QString &text, double widthMm, bool wrap)
{
    const QFont f(font, &referenceDevice());
    const size_t lines = wrap ? textLines(f, text, widthMm, wrap).size() : size_t(text.count(u'\n') + 1);
    return referenceToMm(lineHeight(f) * double(qMax<size_t>(lines, 1)));
}

qsizetype textFitting(const QFont &font, const QString &text, double widthMm, bool wrap, double heightMm)
{
    const QFont f(font, &referenceDevice());
    const auto lines = textLines(f, text, widthMm, wrap);
    const auto fitting = size_t(qMax(0.0, std::floor(mmToReference(heightMm) / lineHeight(f) + 1e-6)));
    if (fitting >= lines.size())
        return text.size();
    return fitting == 0 ? 0 : lines[fitting].first;
}

} // namespace report
