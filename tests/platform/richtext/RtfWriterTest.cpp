#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/DocumentDump.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

using richtext::test::dump;

namespace {

QTextCharFormat font(const QString &family, double points)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

QTextCharFormat with(QTextCharFormat format, const std::function<void(QTextCharFormat &)> &change)
{
    change(format);
    return format;
}

// A document with every kind of formatting the writer knows.
void buildRichDocument(QTextDocument &document)
{
    QTextCursor cursor(&document);
    const QTextCharFormat base = font(QStringLiteral("Arial"), 12);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("Normal "), base);
    cursor.insertText(QStringLiteral("fett"), with(base, [](auto &f) { f.setFontWeight(QFont::Bold); }));
    cursor.insertText(QStringLiteral(" kursiv"), with(font(QStringLiteral("Times New Roman"), 14), [](auto &f) { f.setFontItalic(true); }));
    cursor.insertText(QStringLiteral("unter"), with(base, [](auto &f) { f.setFontUnderline(true); }));
    cursor.insertText(QStringLiteral("durch"), with(base, [](auto &f) { f.setFontStrikeOut(true); }));
    cursor.insertText(QStringLiteral("2"), with(base, [](auto &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
    cursor.insertText(QStringLiteral("x"), with(base, [](auto &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
    cursor.insertText(QStringLiteral("rot"), with(base, [](auto &f) { f.setForeground(QColor(200, 10, 20)); }));
    cursor.insertText(QStringLiteral("gelb"), with(base, [](auto &f) { f.setBackground(Qt::yellow); }));
    cursor.insertText(QString::fromUtf8("Grüße € 中文 😀 {}\\\t\u2028\u00A0-"), font(QStringLiteral("Courier New"), 10.5));

    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignRight);
    indented.setLeftMargin(30);
    indented.setRightMargin(15);
    indented.setTextIndent(-10);
    indented.setTopMargin(8);
    indented.setBottomMargin(4);
    indented.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.insertBlock(indented);
    cursor.insertText(QStringLiteral("eingerückt"), base);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setLineHeight(20, QTextBlockFormat::FixedHeight);
    cursor.insertBlock(justified);
    cursor.insertText(QStringLiteral("Blocksatz"), base);

    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    QTextList *bulletList = cursor.createList(bullets);
    cursor.insertText(QStringLiteral("Punkt 1"), base);
    cursor.insertBlock();
    QTextListFormat nested;
    nested.setStyle(QTextListFormat::ListCircle);
    nested.setIndent(2);
    cursor.createList(nested);
    cursor.insertText(QStringLiteral("Unterpunkt"), base);
    cursor.insertBlock();
    bulletList->add(cursor.block());
    cursor.insertText(QStringLiteral("Punkt 2"), base);

    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Zwischentext"), base);
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(numbers);
    cursor.insertText(QStringLiteral("eins"), base);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("zwei"), base);
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat letters;
    letters.setStyle(QTextListFormat::ListUpperRoman);
    cursor.createList(letters);
    cursor.insertText(QStringLiteral("römisch"), base);

    cursor.insertBlock(QTextBlockFormat());
    QImage picture(6, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild.png")), picture);
    QTextImageFormat shown;
    shown.setName(QStringLiteral("bild.png"));
    shown.setWidth(60);
    shown.setHeight(30);
    cursor.insertText(QStringLiteral("Bild: "), base);
    cursor.insertImage(shown);
    QTextImageFormat natural;
    natural.setName(QStringLiteral("bild.png"));
    cursor.insertImage(natural);
    QTextCharFormat link = with(base, [](auto &f) {
        f.setAnchor(true);
        f.setAnchorHref(QStringLiteral("https://example.org/?a=1&b=\"2\""));
        f.setFontUnderline(true);
    });
    cursor.insertText(QStringLiteral(" Verweis"), link);

    cursor.insertBlock(QTextBlockFormat(), font(QStringLiteral("Arial"), 20)); // an empty line
    cursor.insertBlock(QTextBlockFormat());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 200)});
    QTextTable *table = cursor.insertTable(2, 2, tableFormat);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A1"), base);
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("A2"), with(base, [](auto &f) { f.setFontWeight(QFont::Bold); }));
    QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
    cell.insertText(QStringLiteral("B1"), base);
    cell.insertBlock(centred);
    cell.insertText(QStringLiteral("zweite Zeile"), base);
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(QStringLiteral("Schluss"), base);
}

QByteArray readAndWrite(const QByteArray &rtf, QTextDocument &document)
{
    richtext::loadDocument(document, rtf);
    return richtext::toRtf(document);
}

TEST(RtfWriter, RoundTripKeepsTextAndFormatting)
{
    QTextDocument original;
    buildRichDocument(original);
    const QByteArray rtf = richtext::toRtf(original);

    QTextDocument copy;
    richtext::loadDocument(copy, rtf);
    EXPECT_EQ(dump(copy), dump(original)) << rtf.constData();
}

TEST(RtfWriter, WritingWhatWasReadGivesTheSameBytes)
{
    QTextDocument original;
    buildRichDocument(original);
    const QByteArray first = richtext::toRtf(original);
    QTextDocument copy;
    EXPECT_EQ(readAndWrite(first, copy), first);
}

TEST(RtfWriter, WritesSevenBitRtfThatWordProcessorsRead)
{
    QTextDocument document;
    buildRichDocument(document);
    const QByteArray rtf = richtext::toRtf(document);
    for (char c : rtf)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "byte " << int(static_cast<unsigned char>(c));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Characters of the code page as \'hh, the others as \uN with a fallback.
    EXPECT_TRUE(rtf.contains("Gr\\'fc\\'dfe \\'80 \\u20013?\\u25991? \\u-10179?\\u-8704? \\{\\}\\\\\\tab \\line \\~-"));
}

TEST(RtfWriter, PicturesReadAsJpegAreWrittenUnchanged)
{
    QImage photo(5, 5, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPEG", 90));
    const QByteArray rtf = "{\\rtf1\\ansi{\\pict\\jpegblip\\picwgoal150\\pichgoal150 " + jpeg.toHex() + "}}";

    QTextDocument document;
    const QByteArray written = readAndWrite(rtf, document);
    EXPECT_TRUE(written.contains("{\\pict\\jpegblip\\picw5\\pich5\\picwgoal150\\pichgoal150"));
    const qsizetype start = written.indexOf("\\pichgoal150") + 12;
    EXPECT_EQ(QByteArray::fromHex(written.mid(start, written.indexOf('}', start) - start)), jpeg);
}

TEST(RtfWriter, PlainTextBecomesRtf)
{
    const QString text = QString::fromUtf8("Quarz {SiO₂}\nZeile 2\\ mit Grüßen\n\nEnde");
    const QByteArray rtf = richtext::plainTextToRtf(text);
    ASSERT_TRUE(richtext::isRtf(rtf));
    QTextDocument document;
    richtext::loadDocument(document, rtf);
    EXPECT_EQ(document.toPlainText(), text);
}

TEST(RtfWriter, EmptyDocumentStaysEmpty)
{
    QTextDocument empty;
    QTextDocument copy;
    richtext::loadDocument(copy, richtext::toRtf(empty));
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(copy.blockCount(), 1);
}

} // namespace
