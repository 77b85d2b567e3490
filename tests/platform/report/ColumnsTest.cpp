#include "platform/report/DataSource.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportEngine.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/platform/report/MineralRows.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

struct Found {
    int page = -1;
    QRectF rect;
};

Found find(const PreparedReport &pages, const QString &text)
{
    for (int p = 0; p < pages.pageCount(); ++p)
        for (const auto &item : pages.pages[size_t(p)].items)
            if (item.text == text)
                return {p, item.rect};
    return {};
}

int countOf(const PreparedReport &pages, int page, const QString &text)
{
    return int(pages.texts(page).count(text));
}

// A4 with 10 mm margins and a 10 mm page header: 26 rows of 10 mm per column.
struct ColumnList {
    explicit ColumnList(int rowCount, int perCategory = 1000000) : rows(minerals(rowCount, perCategory))
    {
        sources.bind(Src, rows.get());
        ReportPage &page = firstPage(*layout);
        addText(addBand(page, BandKind::PageHeader, "PageHeader1", 10), "Head", "Seite [Page#] von [TotalPages#]",
                {0, 0, 100, 5});
    }
    ReportPage &page() { return firstPage(*layout); }
    Band &data()
    {
        Band &b = addBand(page(), BandKind::MasterData, "MasterData1", 10, Src);
        addText(b, "Row", "[Line#] " + field("NAME"), {5, 2, 60, 5});
        return b;
    }
    Band &groupHeader()
    {
        Band &g = addBand(page(), BandKind::GroupHeader, "GroupHeader1", 10);
        g.condition = "<frDBDataSetReportSQL1.\"CAT\">";
        addText(g, "Cat", field("CAT"), {0, 0, 50, 5});
        return g;
    }
    PreparedReport prepare() { return ReportEngine(sources).prepare(*layout); }

    std::unique_ptr<MemoryDataSource> rows;
    DataSources sources;
    std::unique_ptr<Report> layout = newReport();
};

} // namespace

TEST(ReportColumns, RowsFlowDownThenAcrossThenToTheNextPage)
{
    struct Case {
        int columns;
        double width, gap;
        std::vector<double> lefts; // of each column, on the sheet
    };
    const std::vector<Case> cases{
        {2, 0, 10, {10, 110}},      // (190 - 10) / 2 = 90 wide
        {3, 0, 5, {10, 75, 140}},   // (190 - 10) / 3 = 60 wide
        {3, 50, 5, {10, 65, 120}},  // own width
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns * 1000 + c.width);
        const int perPage = c.columns * 26;
        const int count = perPage + 7;
        ColumnList list(count);
        list.page().columns = c.columns;
        list.page().columnWidth = c.width;
        list.page().columnGap = c.gap;
        list.data();
        const PreparedReport pages = list.prepare();
        ASSERT_EQ(pages.pageCount(), 2);
        for (int i = 0; i < count; ++i) {
            const Found f = find(pages, QStringLiteral("%1 Mineral %1").arg(i + 1));
            const int onPage = i % perPage;
            ASSERT_EQ(f.page, i / perPage) << i;
            EXPECT_DOUBLE_EQ(f.rect.left(), c.lefts[size_t(onPage / 26)] + 5) << i;
            EXPECT_DOUBLE_EQ(f.rect.top(), 22 + (onPage % 26) * 10) << i;
        }
        // The page header spans the page and counts pages, not columns.
        const Found head = find(pages, "Seite 2 von 2");
        EXPECT_EQ(head.page, 1);
        EXPECT_EQ(head.rect, QRectF(10, 10, 100, 5));
    }
}

TEST(ReportColumns, ColumnHeaderAndFooterPrintInEveryColumn)
{
    ColumnList list(30);
    list.page().columns = 2;
    list.page().columnGap = 10;
    addText(addBand(list.page(), BandKind::ColumnHeader, "ColumnHeader1", 8), "CH", "Name", {0, 0, 50, 5});
    list.data();
    addText(addBand(list.page(), BandKind::ColumnFooter, "ColumnFooter1", 6), "CF",
            "Summe [SUM(<frDBDataSetReportSQL1.\"PREIS\">, MasterData1)]", {0, 0, 50, 5});
    const PreparedReport pages = list.prepare();
    // Rows from 28 mm (header 10, column header 8) to 281 mm (297 - 10 - 6): 25 per column.
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(countOf(pages, 0, "Name"), 2);
    std::vector<QRectF> headers;
    for (const auto &item : pages.pages[0].items)
        if (item.text == "Name")
            headers.push_back(item.rect);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0], QRectF(10, 20, 50, 5));
    EXPECT_EQ(headers[1], QRectF(110, 20, 50, 5));
    EXPECT_EQ(find(pages, "26 Mineral 26").rect.topLeft(), QPointF(115, 30));
    // Each column footer sums its own column: 1..25 and 26..30.
    EXPECT_EQ(find(pages, "Summe 325").rect, QRectF(10, 281, 50, 5));
    EXPECT_EQ(find(pages, "Summe 140").rect, QRectF(110, 281, 50, 5));
}

TEST(ReportColumns, GroupHeaderCanStartTheSecondColumn)
{
    ColumnList list(36, 12); // two groups of 13 bands fill the first column exactly
    list.page().columns = 2;
    list.page().columnGap = 10;
    list.groupHeader();
    list.data();
    const PreparedReport pages = list.prepare();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(find(pages, "Kat 3").rect.topLeft(), QPointF(110, 20));
    EXPECT_EQ(find(pages, "25 Mineral 25").rect.topLeft(), QPointF(115, 32));
}

TEST(ReportColumns, RepeatedGroupHeaderOpensTheNextColumn)
{
    ColumnList list(30, 30);
    list.page().columns = 2;
    list.page().columnGap = 10;
    list.groupHeader().reprintOnNewPage = true;
    list.data();
    const PreparedReport pages = list.prepare();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(countOf(pages, 0, "Kat 1"), 2);
    EXPECT_EQ(pages.texts(0).indexOf("Kat 1", 2), pages.texts(0).indexOf("25 Mineral 25") + 1);
    EXPECT_EQ(find(pages, "26 Mineral 26").rect.topLeft(), QPointF(115, 32));
}

TEST(ReportColumns, KeepTogetherMovesTheGroupToTheNextColumn)
{
    ColumnList list(60, 10); // groups of 11 bands: two fit a column of 26, the third does not
    list.page().columns = 2;
    list.page().columnGap = 10;
    list.groupHeader().keepTogether = true;
    list.data();
    addText(addBand(list.page(), BandKind::ColumnFooter, "ColumnFooter1", 6), "CF", "[COUNT(MasterData1)] Zeilen",
            {0, 0, 50, 5});
    const PreparedReport pages = list.prepare();
    ASSERT_EQ(pages.pageCount(), 2);
    // The rows of the third group taken back from the first column are not counted there.
    EXPECT_EQ(pages.texts(0).count("20 Zeilen"), 2);
    EXPECT_EQ(pages.texts(1).count("20 Zeilen"), 1);
    EXPECT_EQ(find(pages, "Kat 3").rect.topLeft(), QPointF(110, 20));
    EXPECT_EQ(find(pages, "21 Mineral 21").rect.topLeft(), QPointF(115, 32));
    EXPECT_EQ(find(pages, "Kat 4").page, 0);
    const Found fifth = find(pages, "Kat 5");
    EXPECT_EQ(fifth.page, 1);
    EXPECT_EQ(fifth.rect.topLeft(), QPointF(10, 20));
    EXPECT_EQ(countOf(pages, 0, "Kat 3"), 1);
}

TEST(ReportColumns, TitleAndSummarySpanTheFullWidthBelowTheColumns)
{
    for (const double summaryHeight : {5.0, 10.0}) {
        SCOPED_TRACE(summaryHeight);
        ColumnList list(30);
        list.page().columns = 2;
        list.page().columnGap = 10;
        addText(addBand(list.page(), BandKind::ReportTitle, "ReportTitle1", 20), "T", "Titel", {0, 0, 190, 5});
        list.data();
        addText(addBand(list.page(), BandKind::ReportSummary, "ReportSummary1", summaryHeight), "S", "Ende",
                {0, 0, 190, 5});
        const PreparedReport pages = list.prepare();
        EXPECT_EQ(find(pages, "Titel").rect.topLeft(), QPointF(10, 10));
        // Columns start at 40 mm: 24 rows in the first column, 6 in the second.
        EXPECT_EQ(find(pages, "25 Mineral 25").rect.topLeft(), QPointF(115, 42));
        const Found end = find(pages, "Ende");
        if (summaryHeight == 5.0) {
            // Below the longer first column, though the second ends higher.
            EXPECT_EQ(end.page, 0);
            EXPECT_EQ(end.rect.topLeft(), QPointF(10, 280));
        } else {
            EXPECT_EQ(end.page, 1);
            EXPECT_EQ(end.rect.topLeft(), QPointF(10, 20));
        }
    }
}

TEST(ReportColumns, BandTallerThanAColumnBreaksIntoTheNextColumn)
{
    ColumnList list(1);
    list.page().columns = 2;
    list.page().columnGap = 10;
    Band &tall = addBand(list.page(), BandKind::MasterData, "MasterData1", 300, Src);
    addText(tall, "Top", "oben", {0, 0, 50, 5});
    addText(tall, "Bottom", "unten", {0, 290, 50, 5});
    const PreparedReport pages = list.prepare();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(find(pages, "oben").rect.topLeft(), QPointF(10, 20));
    const Found bottom = find(pages, "unten");
    EXPECT_EQ(bottom.page, 0);
    EXPECT_DOUBLE_EQ(bottom.rect.left(), 110);
}

TEST(ReportColumns, ColumnsSurviveTheLayoutFormat)
{
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    page.columns = 3;
    page.columnWidth = 55.5;
    page.columnGap = 4;
    const QByteArray bytes = saveLayout(*r);
    const auto loaded = loadLayout(bytes);
    EXPECT_EQ(loaded->pages[0]->columns, 3);
    EXPECT_DOUBLE_EQ(loaded->pages[0]->columnWidth, 55.5);
    EXPECT_DOUBLE_EQ(loaded->pages[0]->columnGap, 4);
    EXPECT_EQ(saveLayout(*loaded), bytes);
}

TEST(ReportColumns, OlderLayoutLoadsWithOneColumn)
{
    const auto loaded = loadLayout("<?xml version=\"1.0\"?><StufariumReport version=\"1\"><Page name=\"Page1\">"
                                   "<MasterData name=\"MasterData1\" dataSet=\"frDBDataSetReportSQL1\"/></Page></StufariumReport>");
    EXPECT_EQ(loaded->pages[0]->columns, 1);
    EXPECT_DOUBLE_EQ(loaded->pages[0]->columnWidth, 0);
    EXPECT_DOUBLE_EQ(loaded->pages[0]->columnGap, 0);
    EXPECT_DOUBLE_EQ(loaded->pages[0]->columnWidthInUse(), 190);
}

TEST(ReportColumns, RefusesAColumnCountOfZero)
{
    EXPECT_ANY_THROW(loadLayout("<?xml version=\"1.0\"?><StufariumReport version=\"1\">"
                                "<Page name=\"Page1\" columns=\"0\"/></StufariumReport>"));
}
