#include "platform/report/Barcode.h"
#include "platform/report/designer/LayoutEdits.h"
#include "platform/report/designer/Properties.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace report;
using namespace report::designer;
using namespace reporttest;

TEST(LayoutEdits, NewNamesSkipEveryNameInUseIgnoringCase)
{
    auto r = newReport();
    Band &band = addBand(firstPage(*r), BandKind::MasterData, QStringLiteral("MasterData1"), 6);
    addText(band, QStringLiteral("memo1"), {}, {});
    addText(band, QStringLiteral("Memo3"), {}, {});
    EXPECT_EQ(uniqueName(*r, QStringLiteral("Memo")), QStringLiteral("Memo2"));
    EXPECT_EQ(uniqueName(*r, QStringLiteral("MasterData")), QStringLiteral("MasterData2"));
    EXPECT_EQ(uniqueName(*r, QStringLiteral("Page")), QStringLiteral("Page2")) << "pages share the names";
    EXPECT_EQ(makeObject(*r, ReportObject::Kind::Barcode, {})->name, QStringLiteral("Barcode1"));
}

TEST(LayoutEdits, NewBandsGoWhereTheirKindBelongs)
{
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addBand(page, BandKind::PageHeader, "PH", 10);
    addBand(page, BandKind::MasterData, "M", 6);
    addBand(page, BandKind::Footer, "F", 6);
    addBand(page, BandKind::PageFooter, "PF", 10);
    struct Case {
        BandKind kind;
        int selected;
        int expected;
    } cases[] = {
        {BandKind::ReportTitle, -1, 0},   // above the page header
        {BandKind::PageHeader, -1, 1},    // after the existing one
        {BandKind::DetailData, 1, 2},     // right after the selected master band
        {BandKind::Header, 0, 3},         // selected band of another group: after the last data-group band
        {BandKind::ReportSummary, -1, 3}, // above the page footer
        {BandKind::PageFooter, 2, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bandInsertPosition(page, c.kind, c.selected), c.expected) << bandKindName(c.kind).toStdString();
}

TEST(LayoutEdits, GridStepsGoToTheNextLine)
{
    struct Case {
        double value;
        int direction;
        double expected;
    } cases[] = {{3.3, 1, 5.0}, {5.0, 1, 7.5}, {4.9999999, 1, 7.5}, {3.3, -1, 2.5}, {5.0, -1, 2.5}, {0, -1, -2.5}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(nextGridLine(c.value, 2.5, c.direction), c.expected) << c.value << " " << c.direction;
    EXPECT_DOUBLE_EQ(snapToGrid(3.7, 2.5), 2.5);
    EXPECT_DOUBLE_EQ(snapToGrid(3.8, 2.5), 5.0);
    EXPECT_DOUBLE_EQ(snapToGrid(3.8, 0), 3.8) << "no grid, no snapping";
}

TEST(LayoutEdits, FieldTextShowsTheFieldOfItsDataSource)
{
    auto r = newReport();
    auto text = makeFieldText(*r, QStringLiteral("frDBDataSetReportSQL1"), QStringLiteral("FO_FUNDORT"), {5, 1});
    EXPECT_EQ(text->text, QStringLiteral("[frDBDataSetReportSQL1.\"FO_FUNDORT\"]"));
    EXPECT_EQ(text->geometry.topLeft(), QPointF(5, 1));
    EXPECT_EQ(text->font, Font()) << "Arial 10 pt, the default of new layouts";
}

TEST(LayoutEdits, EveryOfferedBarcodeKindIsKnown)
{
    for (const QString &kind : barcodeKinds())
        EXPECT_NE(barcodeKind(kind), 0) << kind.toStdString();
}
