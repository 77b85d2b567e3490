#include "tests/platform/richtext/DocumentDump.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace richtext::test {

namespace {

QString runFormat(const QTextDocument &document, const QTextCharFormat &f)
{
    QStringList parts;
    const QStringList families = f.fontFamilies().toStringList();
    parts << (families.isEmpty() ? document.defaultFont().family() : families.first());
    parts << QString::number(f.fontPointSize() > 0 ? f.fontPointSize() : document.defaultFont().pointSizeF());
    if (f.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.fontUnderline())
        parts << QStringLiteral("u");
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("super");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("fg") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg") + f.background().color().name();
    if (f.isAnchor())
        parts << QStringLiteral("href=") + f.anchorHref();
    return parts.join(QLatin1Char(','));
}

QString image(const QTextDocument &document, const QTextImageFormat &f)
{
    const QImage picture = document.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
    return QStringLiteral("<img %1x%2 shown %3x%4 %5>")
        .arg(picture.width())
        .arg(picture.height())
        .arg(f.width() > 0 ? f.width() : picture.width())
        .arg(f.height() > 0 ? f.height() : picture.height())
        .arg(picture.isNull() ? QStringLiteral("null") : QColor(picture.pixel(0, 0)).name());
}

QString block(const QTextDocument &document, const QTextBlock &b)
{
    const QTextBlockFormat f = b.blockFormat();
    QStringList props;
    const Qt::Alignment a = f.alignment();
    props << ((a & Qt::AlignHCenter) ? QStringLiteral("center")
              : (a & Qt::AlignRight) ? QStringLiteral("right")
              : (a & Qt::AlignJustify) ? QStringLiteral("justify")
                                       : QStringLiteral("left"));
    if (f.leftMargin())
        props << QStringLiteral("li%1").arg(f.leftMargin());
    if (f.rightMargin())
        props << QStringLiteral("ri%1").arg(f.rightMargin());
    if (f.textIndent())
        props << QStringLiteral("fi%1").arg(f.textIndent());
    if (f.topMargin())
        props << QStringLiteral("sb%1").arg(f.topMargin());
    if (f.bottomMargin())
        props << QStringLiteral("sa%1").arg(f.bottomMargin());
    if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
        props << QStringLiteral("line%1:%2").arg(f.lineHeightType()).arg(f.lineHeight());
    if (const QTextList *list = b.textList())
        props << QStringLiteral("list%1/%2#%3").arg(list->format().style()).arg(list->format().indent()).arg(list->itemNumber(b) + 1);
    QString line = QStringLiteral("[") + props.join(QLatin1Char(' ')) + QStringLiteral("]");
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();
        if (f.isImageFormat())
            line += image(document, f.toImageFormat());
        else
            line += QStringLiteral(" {%1|%2}").arg(fragment.text(), runFormat(document, f));
    }
    return line;
}

void frame(const QTextDocument &document, const QTextFrame *f, QStringList &lines)
{
    for (auto it = f->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame())) {
            lines << QStringLiteral("table %1x%2 border %3").arg(table->rows()).arg(table->columns()).arg(table->format().border());
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    for (QTextBlock b = cell.firstCursorPosition().block();
                         b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
                        lines << QStringLiteral("  cell %1,%2 ").arg(r).arg(c) + block(document, b);
                }
        } else if (it.currentFrame()) {
            frame(document, it.currentFrame(), lines);
        } else {
            lines << block(document, it.currentBlock());
        }
    }
}

} // namespace

QString dump(const QTextDocument &document)
{
    QStringList lines;
    frame(document, document.rootFrame(), lines);
    return lines.join(QLatin1Char('\n'));
}

QByteArray pngBytes(int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace richtext::test
