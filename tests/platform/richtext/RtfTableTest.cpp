// Tables from other writers keep each cell's border sides and padding through reading and
// writing: a table ruled only under its header stays so, and one without padding does not
// gain any (a narrow column would break its words).
#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfReader.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

QByteArray rtfDocument(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n" + body + "}";
}

// Each cell as "row,column sides padding": the sides with a border of top, left, bottom and
// right as letters (t, l, b, r; "-" for none) and the padding of the same sides in twips.
QStringList cellLooks(const QTextDocument &document)
{
    QStringList looks;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        const QTextTableFormat format = table->format();
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
                const auto side = [&](int property, char letter) {
                    const double width = cell.hasProperty(property) ? cell.doubleProperty(property) : format.border();
                    return width > 0 ? QString(QLatin1Char(letter)) : QString();
                };
                const auto padding = [&](int property) {
                    const double pixels = cell.hasProperty(property) ? cell.doubleProperty(property) : format.cellPadding();
                    return QString::number(qRound(pixels * 15));
                };
                QString sides = side(QTextFormat::TableCellTopBorder, 't') + side(QTextFormat::TableCellLeftBorder, 'l')
                              + side(QTextFormat::TableCellBottomBorder, 'b') + side(QTextFormat::TableCellRightBorder, 'r');
                looks << QStringLiteral("%1,%2 %3 %4/%5/%6/%7")
                             .arg(row).arg(column).arg(sides.isEmpty() ? QStringLiteral("-") : sides)
                             .arg(padding(QTextFormat::TableCellTopPadding), padding(QTextFormat::TableCellLeftPadding),
                                  padding(QTextFormat::TableCellBottomPadding), padding(QTextFormat::TableCellRightPadding));
            }
    }
    return looks;
}

struct TableCase {
    const char *name;
    QByteArray body;
    QStringList looks;
};

void PrintTo(const TableCase &table, std::ostream *out)
{
    *out << table.name;
}

class RtfTableLook : public testing::TestWithParam<TableCase> {};

TEST_P(RtfTableLook, KeepsBorderSidesAndPaddingThroughReadingAndWriting)
{
    QTextDocument document;
    richtext::loadDocument(document, rtfDocument(GetParam().body));
    EXPECT_EQ(cellLooks(document), GetParam().looks);

    const QByteArray written = richtext::toRtf(document);
    QTextDocument copy;
    richtext::loadDocument(copy, written);
    EXPECT_EQ(cellLooks(copy), GetParam().looks) << written.constData();
    EXPECT_EQ(richtext::toRtf(copy), written);
}

const TableCase kTables[] = {
    {"RuledOnlyUnderTheHeader",
     "\\trowd\\trgaph108\\trleft-108\\clbrdrb\\brdrs\\brdrw10\\cellx1500\\clbrdrb\\brdrs\\brdrw10\\cellx3000"
     "\\pard\\intbl\\b Mineral\\cell Fundort\\cell\\row"
     "\\trowd\\trgaph108\\trleft-108\\cellx1500\\cellx3000"
     "\\pard\\intbl\\b0 Quarz\\cell Uri\\cell\\row\\pard Ende",
     {"0,0 b 0/108/0/108", "0,1 b 0/108/0/108", "1,0 - 0/108/0/108", "1,1 - 0/108/0/108"}},
    {"WithoutPadding",
     "\\trowd\\trgaph0\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3"
     "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx700"
     "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx1400"
     "\\pard\\intbl Mineral\\cell Quarz\\cell\\row\\pard Ende",
     {"0,0 tlbr 0/0/0/0", "0,1 tlbr 0/0/0/0"}},
    {"CellPaddingOverridesTheRowAndNoneClearsASide",
     "\\trowd\\trgaph108\\trpaddt30\\trpaddft3"
     "\\clbrdrt\\brdrnone\\clbrdrl\\brdrs\\clpadl0\\clpadfl3\\clpadr400\\clpadfr0\\cellx1500"
     "\\clpadt90\\clpadft3\\clpadb60\\clpadfb3\\cellx3000"
     "\\pard\\intbl a\\cell b\\cell\\row\\pard Ende",
     {"0,0 l 30/0/0/108", "0,1 - 90/108/60/108"}},
};

INSTANTIATE_TEST_SUITE_P(Tables, RtfTableLook, testing::ValuesIn(kTables),
                         [](const testing::TestParamInfo<TableCase> &info) { return std::string(info.param.name); });

TEST(RtfTable, TableBuiltInTheEditorKeepsItsGridAndPadding)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(4);
    QTextTable *table = cursor.insertTable(1, 2, format);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a"));

    QTextDocument copy;
    richtext::loadDocument(copy, richtext::toRtf(document));
    EXPECT_EQ(cellLooks(copy), QStringList({"0,0 tlbr 60/60/60/60", "0,1 tlbr 60/60/60/60"}));
}

} // namespace
