#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext/DocumentDump.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

using richtext::test::dump;

namespace {

// The header our snippets share: two fonts and two colours (1 red, 2 blue).
QByteArray rtfDocument(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
           "{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset204 Arial Cyr;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
         + body + "}";
}

QTextTable *firstTable(QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

QString read(const QByteArray &bytes)
{
    QTextDocument document;
    richtext::loadDocument(document, bytes);
    return dump(document);
}

struct Snippet {
    const char *name;
    QByteArray body;
    QString expected;
};

void PrintTo(const Snippet &snippet, std::ostream *out)
{
    *out << snippet.name;
}

class RtfSnippet : public testing::TestWithParam<Snippet> {};

TEST_P(RtfSnippet, ReadsTextAndFormatting)
{
    EXPECT_EQ(read(rtfDocument(GetParam().body)), GetParam().expected);
}

const Snippet kSnippets[] = {
    {"PlainRun", "Hallo Welt", "[left] {Hallo Welt|Arial,12}"},
    {"CodePageEscapes", "Gr\\'fc\\'dfe \\'80 \\'84zitiert\\'93", QString::fromUtf8("[left] {Grüße € „zitiert“|Arial,12}")},
    {"CodePageOfFontCharset", "\\f2 \\'c0\\'e1", QString::fromUtf8("[left] {Аб|Arial Cyr,12}")},
    {"DocumentCodePage", "\\ansicpg1250 \\'8a\\'e8", QString::fromUtf8("[left] {Šč|Arial,12}")},
    {"UnicodeWithFallback", "\\u8364?\\uc2\\u8364??x\\uc0\\u8211 y", QString::fromUtf8("[left] {€€x–y|Arial,12}")},
    {"UnicodeFallbackHexSkipped", "\\u252\\'fc!", QString::fromUtf8("[left] {ü!|Arial,12}")},
    {"SurrogatePair", "\\u-10179?\\u-8704?", QString::fromUtf8("[left] {😀|Arial,12}")},
    {"EscapedCharacters", "a\\\\b\\{c\\}d\\~e\\tab f\\line g", QString::fromUtf8("[left] {a\\b{c}d\u00A0e\tf\u2028g|Arial,12}")},
    {"NamedCharacters", "\\ldblquote x\\rdblquote\\endash\\emdash\\bullet", QString::fromUtf8("[left] {“x”–—•|Arial,12}")},
    {"StarredDestinationSkipped", "a{\\*\\bkmkstart x}{\\*\\unknown hidden {nested}}b", "[left] {ab|Arial,12}"},
    {"KnownDestinationsSkipped", "{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}Text", "[left] {Text|Arial,12}"},
    {"UnknownWordIgnored", "\\foo42 a\\bar b", "[left] {ab|Arial,12}"},
    {"HiddenTextDropped", "a{\\v versteckt}b", "[left] {ab|Arial,12}"},
    {"CharacterStyles",
     "n{\\b b}{\\i i}{\\ul u}{\\strike s}{\\super 2}{\\sub x}\\b\\i k\\b0\\i0 n\\ul u\\ulnone n",
     "[left] {n|Arial,12} {b|Arial,12,b} {i|Arial,12,i} {u|Arial,12,u} {s|Arial,12,s} {2|Arial,12,super} "
     "{x|Arial,12,sub} {k|Arial,12,b,i} {n|Arial,12} {u|Arial,12,u} {n|Arial,12}"},
    {"PlainResets", "\\f1\\fs32\\b\\cf1 x\\plain y", "[left] {x|Times New Roman,16,b,fg#ff0000} {y|Arial,12}"},
    {"FontAndSize", "\\f1\\fs20 a\\f0\\fs47 b", "[left] {a|Times New Roman,10} {b|Arial,23.5}"},
    {"Colours", "\\cf1 r\\cf2\\highlight1 b\\cf0\\highlight0 n\\cb2 c",
     "[left] {r|Arial,12,fg#ff0000} {b|Arial,12,fg#0000ff,bg#ff0000} {n|Arial,12} {c|Arial,12,bg#0000ff}"},
    {"ColourIndexOutOfTable", "\\cf9 x", "[left] {x|Arial,12}"},
    {"Alignment", "\\qc a\\par\\qr b\\par\\qj c\\par\\pard d",
     "[center] {a|Arial,12}\n[right] {b|Arial,12}\n[justify] {c|Arial,12}\n[left] {d|Arial,12}"},
    {"IndentsAndSpacing", "\\li720\\ri360\\fi-180\\sb120\\sa240 x", "[left li48 ri24 fi-12 sb8 sa16] {x|Arial,12}"},
    {"LineSpacing", "\\sl360\\slmult1 a\\par\\pard\\sl-300\\slmult0 b\\par\\pard\\sl300 c",
     "[left line1:150] {a|Arial,12}\n[left line2:20] {b|Arial,12}\n[left line3:20] {c|Arial,12}"},
    {"ParagraphPropertiesFollowGroups", "{\\qc a\\par}b", "[center] {a|Arial,12}\n[left] {b|Arial,12}"},
    {"FinalParOpensNoParagraph", "a\\par b\\par", "[left] {a|Arial,12}\n[left] {b|Arial,12}"},
    {"EmptyParagraphsKept", "a\\par\\par\\par", "[left] {a|Arial,12}\n[left]\n[left]"},
    {"BackslashNewlineIsPar", "a\\\nb", "[left] {a|Arial,12}\n[left] {b|Arial,12}"},
    {"Hyperlink", "{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a\"}}{\\fldrslt{\\ul\\cf2 Link}}} danach",
     "[left] {Link|Arial,12,u,fg#0000ff,href=https://example.org/a} { danach|Arial,12}"},
    {"OtherFieldShowsResult", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}", "[left] {3|Arial,12}"},
    {"RichEditBullets",
     "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Eins\\par"
     "{\\pntext\\f1\\'B7\\tab}Zwei\\par\\pard Ende",
     "[left list-1/1#1] {Eins|Arial,12}\n[left list-1/1#2] {Zwei|Arial,12}\n[left] {Ende|Arial,12}"},
    {"NumberedParagraphs",
     "\\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pndec{\\pntxta.}}a\\par"
     "{\\pntext 2.\\tab}b\\par\\pard x\\par"
     "{\\pntext a)\\tab}{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta)}}c",
     "[left list-4/1#1] {a|Arial,12}\n[left list-4/1#2] {b|Arial,12}\n[left] {x|Arial,12}\n[left list-5/1#1] {c|Arial,12}"},
    {"BulletMarkers",
     "{\\*\\pn\\pnlvlblt{\\pntxtb o}}a\\par\\pard{\\*\\pn\\pnlvlblt\\pnf3{\\pntxtb \\'a7}}b",
     "[left list-2/1#1] {a|Arial,12}\n[left list-3/1#1] {b|Arial,12}"},
    {"WordListTables",
     "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
     "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}}\\listid7}}"
     "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
     "{\\listtext 1.\\tab}\\pard\\ls1\\ilvl0 eins\\par"
     "{\\listtext \\'b7\\tab}\\pard\\ls1\\ilvl1 unter\\par"
     "{\\listtext 2.\\tab}\\pard\\ls1\\ilvl0 zwei",
     "[left list-4/1#1] {eins|Arial,12}\n[left list-2/2#1] {unter|Arial,12}\n[left list-4/1#2] {zwei|Arial,12}"},
    // Office suites tie their heading styles to an outline list whose levels have no number.
    {"OutlineLevelsWithoutNumberHaveNoMarker",
     "{\\*\\listtable{\\list{\\listlevel\\levelnfc255{\\leveltext\\'00;}}{\\listlevel\\levelnfc255{\\leveltext\\'00;}}"
     "\\listid3}}{\\*\\listoverridetable{\\listoverride\\listid3\\ls2}}"
     "\\pard\\ls2\\ilvl0\\li0 Titel\\par\\pard\\ls2\\ilvl1\\li0 Abschnitt\\par\\pard Text",
     "[left] {Titel|Arial,12}\n[left] {Abschnitt|Arial,12}\n[left] {Text|Arial,12}"},
    {"CellOutsideATableIsATab", "a\\cell b", "[left] {a\tb|Arial,12}"},
    {"BinaryDataIsNotReadAsRtf", "a{\\bin3 {}\\}b", "[left] {ab|Arial,12}"},
    {"DestinationWithoutItsGroupSwallowsNothing", "a\\pict b\\fonttbl c", "[left] {abc|Arial,12}"},
    {"ListWithoutListTableIsBulleted", "\\pard\\ls5 x", "[left list-1/1#1] {x|Arial,12}"},
};

INSTANTIATE_TEST_SUITE_P(Snippets, RtfSnippet, testing::ValuesIn(kSnippets),
                         [](const testing::TestParamInfo<Snippet> &info) { return std::string(info.param.name); });

// What a rich-text control of the original platform writes for a short formatted text.
TEST(RtfReader, ReadsRichEditOutput)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2055{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                           "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
                           "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 Quarz\\par\r\n"
                           "\\pard\\b0\\fs20 SiO\\sub 2\\nosupersub , \\cf1 h\\'e4ufig\\cf0\\par\r\n"
                           "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Wallis\\par\r\n"
                           "}\r\n\\0";
    EXPECT_EQ(read(rtf), QString::fromUtf8("[center] {Quarz|Arial,14,b}\n"
                                           "[left] {SiO|Arial,10} {2|Arial,10,sub} {, |Arial,10} {häufig|Arial,10,fg#0000ff}\n"
                                           "[left list-1/1#1] {Wallis|Arial,10}"));
}

// A word processor writes much more: style sheets, revision marks, page setup, language and
// script properties. None of it may show as text.
TEST(RtfReader, ReadsWordProcessorOutput)
{
    const QByteArray rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\deflang2055"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
        "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\fs24\\lang2055 \\snext0 Normal;}{\\*\\cs10 \\additive Default Paragraph Font;}}\r\n"
        "{\\*\\rsidtbl \\rsid1234\\rsid5678}{\\info{\\title Quarz}{\\author X}{\\creatim\\yr2009\\mo3\\dy1}}\r\n"
        "\\paperw11906\\paperh16838\\margl1417\\margr1417\\widowctrl\\ftnbj\\sectd\\linex0\\sectdefaultcl\r\n"
        "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}\r\n"
        "\\pard\\plain \\ltrpar\\qc \\li0\\ri0\\widctlpar\\rin0\\lin0\\itap0\\pararsid1234 \\rtlch\\fcs1 \\af0\\afs24 "
        "\\ltrch\\fcs0 \\fs24\\lang2055 {\\rtlch\\fcs1 \\ab\\af1 \\ltrch\\fcs0 \\b\\f1\\fs32\\insrsid1234 Quarz}"
        "{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\f1\\insrsid1234 \\par }\r\n"
        "\\pard \\ltrpar\\ql \\li0\\ri0\\sa120\\widctlpar {\\ltrch\\fcs0 \\f1\\cf2\\insrsid5678 Bergkristall}"
        "{\\ltrch\\fcs0 \\f1\\insrsid5678 \\'e4\\par }}";
    EXPECT_EQ(read(rtf), QString::fromUtf8("[center] {Quarz|Arial,16,b}\n[left sa8] {Bergkristall|Arial,12,fg#0000ff} {ä|Arial,12}"));
}

TEST(RtfReader, ShowsPngAndJpegPictures)
{
    const QByteArray png = richtext::test::pngBytes(4, 2, Qt::red);
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, "JPEG"));
    }
    const QByteArray body = "a{\\*\\shppict{\\pict{\\*\\picprop}\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal750 "
                          + png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}"
                          + "{\\pict\\jpegblip\\picscalex50\\picscaley50\r\n" + jpeg.toHex() + "}"
                          + "{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}"
                          + "{\\pict\\emfblip 0102}b";
    EXPECT_EQ(read(rtfDocument(body)),
              "[left] {a|Arial,12}<img 4x2 shown 100x50 #ff0000><img 8x8 shown 4x4 #ffffff>"
              "<img 4x2 shown 4x2 #ff0000> {b|Arial,12}");
}

TEST(RtfReader, BrokenPictureDataShowsNoPicture)
{
    EXPECT_EQ(read(rtfDocument("a{\\pict\\pngblip 89504e47zz0d0a}b")), "[left] {ab|Arial,12}");
}

TEST(RtfReader, ReadsSimpleTables)
{
    const QByteArray body = "Vorher\\par"
                            "\\trowd\\trgaph108\\trleft0\\clbrdrt\\brdrs\\cellx1500\\cellx4500"
                            "\\pard\\intbl\\qc A1\\cell\\pard\\intbl A2\\cell\\row"
                            "\\trowd\\trgaph108\\cellx1500\\cellx4500"
                            "\\pard\\intbl B1\\par zweite\\cell\\pard\\intbl\\b B2\\b0\\cell\\row"
                            "\\pard Nachher";
    EXPECT_EQ(read(rtfDocument(body)),
              "[left] {Vorher|Arial,12}\n"
              "table 2x2 border 1\n"
              "  cell 0,0 [center] {A1|Arial,12}\n"
              "  cell 0,1 [left] {A2|Arial,12}\n"
              "  cell 1,0 [left] {B1|Arial,12}\n"
              "  cell 1,0 [left] {zweite|Arial,12}\n"
              "  cell 1,1 [left] {B2|Arial,12,b}\n"
              "[left] {Nachher|Arial,12}");

    QTextDocument document;
    richtext::loadDocument(document, rtfDocument(body));
    QTextTable *table = firstTable(document);
    ASSERT_NE(table, nullptr);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, 100));
    EXPECT_EQ(widths[1], QTextLength(QTextLength::FixedLength, 200));
}

TEST(RtfReader, TableRowsWithMoreCellsThanDefinedGrowColumns)
{
    const QByteArray body = "\\trowd\\cellx1000\\intbl a\\cell b\\cell c\\cell\\row\\intbl d\\cell\\row";
    EXPECT_EQ(read(rtfDocument(body)),
              "[left]\n"
              "table 2x3 border 0\n"
              "  cell 0,0 [left] {a|Arial,12}\n"
              "  cell 0,1 [left] {b|Arial,12}\n"
              "  cell 0,2 [left] {c|Arial,12}\n"
              "  cell 1,0 [left] {d|Arial,12}\n"
              "  cell 1,1 [left]\n"
              "  cell 1,2 [left]\n"
              "[left]");
}

TEST(RtfReader, LongTableLoadsCompletely)
{
    QByteArray body;
    for (int row = 0; row < 3000; ++row)
        body += "\\trowd\\cellx1000\\cellx2000\\pard\\intbl r" + QByteArray::number(row) + "\\cell x\\cell\\row\r\n";
    QTextDocument document;
    richtext::loadDocument(document, rtfDocument(body));
    QTextTable *table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3000);
    EXPECT_EQ(table->cellAt(2999, 0).firstCursorPosition().block().text(), "r2999");
}

TEST(RtfReader, TextThatIsNotRtfIsShownAsPlainText)
{
    QTextDocument document;
    richtext::loadDocument(document, QByteArray("Zeile 1\nZeile \xC3\xA4"));
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8("Zeile 1\nZeile ä"));
    richtext::loadDocument(document, QByteArray("Gr\xFC\xDF" "e \x80"));
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8("Grüße €"));
    richtext::loadDocument(document, QByteArray());
    EXPECT_TRUE(document.isEmpty());
}

TEST(RtfReader, RecognisesRtfAfterByteOrderMarkAndSpace)
{
    EXPECT_TRUE(richtext::isRtf("\xEF\xBB\xBF {\\rtf1 x}"));
    EXPECT_TRUE(richtext::isRtf("\r\n{\\rtf"));
    EXPECT_FALSE(richtext::isRtf("{\\rt"));
    EXPECT_FALSE(richtext::isRtf("rtf1"));
}

TEST(RtfReader, ContentAfterTheDocumentGroupIsIgnored)
{
    EXPECT_EQ(read("{\\rtf1 a}b{\\rtf1 c}"), "[left] {a|" + QTextDocument().defaultFont().family() + ",12}");
}

} // namespace
