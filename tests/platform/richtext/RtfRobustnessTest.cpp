// Broken RTF must load what it can without crashing, hanging or reading out of bounds.
// Run these under AddressSanitizer as well:
//   cmake -S . -B build-richtext-asan -G Ninja -DSTUFARIUM_ASAN=ON
//   cmake --build build-richtext-asan --target test_richtext
//   ctest --test-dir build-richtext-asan -R RtfRobustness
#include "platform/richtext/RichText.h"
#include "tests/platform/richtext/DocumentDump.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <random>

namespace {

// A document with every construct the reader knows, as the mutations' starting point.
QByteArray sample()
{
    const QByteArray png = richtext::test::pngBytes(3, 2, Qt::red).toHex();
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset2 Symbol;}"
           "{\\f2\\fcharset238 Arial CE;}}{\\colortbl ;\\red255\\green0\\blue0;}"
           "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid1}}"
           "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
           "{\\info{\\title Probe}}\\uc1\\pard\\qc\\f0\\fs24 Titel \\b fett\\b0  \\cf1 rot\\cf0\\par"
           "\\pard\\li720\\fi-360\\sl360\\slmult1 \\f2\\'8a\\u8364?\\'e4 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}\\par"
           "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'B7}}Punkt\\par"
           "\\pard\\ls1\\ilvl0 Nummer\\par"
           "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row\\pard "
           "{\\pict\\pngblip\\picwgoal300\\pichgoal200 " + png + "}\\line\\tab Ende\\par}";
}

void loadAndLayOut(const QByteArray &bytes)
{
    QTextDocument document;
    richtext::loadDocument(document, bytes);
    document.setTextWidth(400);
    (void)document.documentLayout()->documentSize();
    (void)richtext::toRtf(document);
}

TEST(RtfRobustness, EveryTruncationLoadsItsText)
{
    const QByteArray full = sample();
    for (qsizetype length = 0; length <= full.size(); length += 3) {
        SCOPED_TRACE(length);
        loadAndLayOut(full.left(length));
    }
    QTextDocument document;
    richtext::loadDocument(document, full.left(full.indexOf("rot") + 3));
    EXPECT_EQ(document.toPlainText(), "Titel fett rot");
}

TEST(RtfRobustness, MutatedInputNeverCrashes)
{
    const QByteArray original = sample();
    const char alphabet[] = "{}\\'*;0123456789-abfiu \r\n\xff";
    std::mt19937 random(20240611);
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes = original;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<qsizetype>(random() % (bytes.size() + 1));
            const char c = alphabet[random() % (sizeof(alphabet) - 1)];
            switch (random() % 4) {
            case 0: bytes.insert(at, c); break;
            case 1: if (at < bytes.size()) bytes[at] = c; break;
            case 2: bytes.remove(at, 1 + static_cast<int>(random() % 20)); break;
            default: bytes.insert(at, bytes.mid(random() % bytes.size(), 1 + random() % 40)); break;
            }
        }
        SCOPED_TRACE(bytes.constData());
        loadAndLayOut(bytes);
    }
}

TEST(RtfRobustness, PathologicalInputsLoad)
{
    const QByteArray cases[] = {
        "{\\rtf1 " + QByteArray(200000, '{') + "tief" + QByteArray(200000, '}') + "}",
        "{\\rtf1 " + QByteArray(100000, '}') + "x",
        "{\\rtf1 \\fs999999999999 riesig\\li-99999999999 \\sl-2147483648 x\\par}",
        "{\\rtf1 \\bin999999999 abc}",
        "{\\rtf1 \\uc2147483647\\u-2147483648 x}",
        "{\\rtf1 {\\pict\\pngblip\\picwgoal2147483647\\pichgoal2147483647\\picscalex99999 89504e470d0a1a0a}}",
        "{\\rtf1 \\intbl " + QByteArray("x\\cell ").repeated(5000) + "\\row}",
        "{\\rtf1 " + QByteArray("x\\cell ").repeated(20000) + "}",
        "{\\rtf1 " + QByteArray("\\intbl\\cell\\row ").repeated(5000) + "}",
        "{\\rtf1 " + QByteArray("\\pard\\ls7\\ilvl9 x\\par ").repeated(2000) + "}",
        "{\\rtf1 \\u55357 \\u55357 \\u56832 \\'0a\\'0d\\'00\\u8233 \\u65532 \\u64976 x}",
        "{\\rtf1 \\" + QByteArray(10000, 'a') + "12345678901234567890 y}",
        "{\\rtf1 {\\fonttbl" + QByteArray("{\\f1 A;}").repeated(10000) + "}x}",
        "{\\rtf1 {\\*\\fldinst HYPERLINK}{\\fldrslt{\\field{\\*\\fldinst HYPERLINK \"a}{\\fldrslt b}}}}",
        "\\rtf1 kein Anfang}",
        "{\\rtf1\\",
        "{\\rtf1\\'",
        "{\\rtf1\\'4",
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.left(80).constData());
        loadAndLayOut(bytes);
    }
}

TEST(RtfRobustness, TablesBeyondTheLimitKeepTheirTextAsLines)
{
    QByteArray body;
    for (int i = 0; i < 700; ++i)
        body += "\\trowd\\cellx500\\cellx1000\\pard\\intbl t" + QByteArray::number(i) + "\\cell z\\cell\\row\\pard\\par ";
    QTextDocument document;
    richtext::loadDocument(document, "{\\rtf1 " + body + "}");
    int tables = 0;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        tables += qobject_cast<QTextTable *>(frame) != nullptr;
    EXPECT_EQ(tables, 500);
    EXPECT_TRUE(document.toPlainText().contains("t699\tz\t"));
}

TEST(RtfRobustness, CharactersThatWouldChangeTheStructureAreNotInserted)
{
    QTextDocument document;
    richtext::loadDocument(document, "{\\rtf1 a\\'0ab\\u8233?c\\u65532?d\\u64976?e}");
    EXPECT_EQ(document.blockCount(), 1);
    EXPECT_EQ(document.firstBlock().text(), QString::fromUtf8("ab\u2028cde"));
}

} // namespace
