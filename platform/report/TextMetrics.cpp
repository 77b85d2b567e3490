#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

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

double textHeight(const QFont &font, const QString &text, double widthMm, bool wrap)
{
    QFont f(font, &referenceDevice());
    const QFontMetricsF fm(f, &referenceDevice());
    const double lineHeight = fm.height();
    if (!wrap)
        return referenceToMm(lineHeight * (text.count(u'\n') + 1));
    const double width = mmToReference(qMax(widthMm, 0.1));
    QString t = text;
    t.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(t, f, &referenceDevice());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return referenceToMm(lineHeight * qMax(lines, 1));
}

} // namespace report
