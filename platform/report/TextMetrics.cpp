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

namespace {

QTextCharFormat runFormat(const StyledRun &run)
{
    QTextCharFormat f;
    f.setFont(toQFont(run.font));
    f.setForeground(run.font.color);
    switch (run.script) {
    case TextScript::Normal: break;
    case TextScript::Sub: f.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    case TextScript::Super: f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    }
    return f;
}

// Line breaks as the layout knows them; a carriage return shows as a blank, as in plain texts.
QString layoutText(const QString &text)
{
    QString t = text;
    t.replace(u'\n', QChar::LineSeparator);
    t.replace(u'\r', u' ');
    return t;
}

Qt::Alignment alignment(HAlign align)
{
    switch (align) {
    case HAlign::Left: return Qt::AlignLeft;
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Right: return Qt::AlignRight;
    case HAlign::Justify: return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

} // namespace

StyledTextLayout::StyledTextLayout(const QString &text, const std::vector<StyledRun> &runs, const Font &base,
                                   HAlign align, double widthMm, bool wrap)
    : layout_(layoutText(text), toQFont(base), &referenceDevice())
{
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(qsizetype(runs.size()));
    for (const StyledRun &run : runs)
        formats.append({run.start, run.length, runFormat(run)});
    layout_.setFormats(formats);
    QTextOption opt(alignment(align));
    opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_.setTextOption(opt);
    const double width = mmToReference(qMax(widthMm, 0.1));
    double y = 0;
    layout_.beginLayout();
    while (true) {
        QTextLine line = layout_.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // Unrounded, like the line height of plain texts, so that both grow alike.
        y += line.ascent() + line.descent();
    }
    layout_.endLayout();
    heightMm_ = referenceToMm(y);
}

qsizetype StyledTextLayout::fitting(double heightMm) const
{
    const double limit = mmToReference(heightMm) + 1e-6;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const QTextLine line = layout_.lineAt(i);
        if (line.y() + line.ascent() + line.descent() > limit)
            return line.textStart();
    }
    return layout_.text().size();
}

} // namespace report
