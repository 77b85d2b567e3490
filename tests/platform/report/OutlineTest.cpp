#include "platform/report/DataSource.h"
#include "platform/report/ReportEngine.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Titles of an outline as "title@page" lines, children indented.
QStringList describe(const std::vector<OutlineEntry> &entries, const QString &indent = {})
{
    QStringList lines;
    for (const OutlineEntry &e : entries) {
        lines << QStringLiteral("%1%2@%3").arg(indent, e.title).arg(e.page + 1);
        lines << describe(e.children, indent + "  ");
    }
    return lines;
}

} // namespace

TEST(ReportOutline, EntriesNestAsGroupsMastersAndDetailsEncloseEachOther)
{
    MemoryDataSource localities({"FO_KEY", "KANTON", "ORT"});
    localities.addRow({1, "VS", "Binn"});
    localities.addRow({2, "VS", "Lengenbach"});
    localities.addRow({3, "GR", "Cavradi"});
    localities.addRow({4, "GR", QVariant()}); // no title: its minerals move up a level
    MemoryDataSource found({"FO_KEY", "MINNAME"});
    for (const auto &[key, name] : std::vector<std::pair<int, QString>>{
             {1, "Anatas"}, {2, "Sartorit"}, {2, "Baumhauerit"}, {3, "Hämatit"}, {4, "Quarz"}})
        found.addRow({key, name});
    DataSources sources;
    sources.bind("FO", &localities);
    sources.bind("MIN", &found);
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addBand(page, BandKind::ReportTitle, "ReportTitle1", 20).outlineText = "Fundortliste";
    addBand(page, BandKind::PageHeader, "PageHeader1", 10).outlineText = "Kopf [Page#]";
    Band &group = addBand(page, BandKind::GroupHeader, "GroupHeader1", 10);
    group.condition = "FO.\"KANTON\"";
    group.outlineText = "Kanton [FO.\"KANTON\"]";
    addBand(page, BandKind::MasterData, "MasterData1", 10, "FO").outlineText = "[FO.\"ORT\"]";
    Band &detail = addBand(page, BandKind::DetailData, "DetailData1", 100, "MIN");
    detail.keyField = "FO_KEY";
    detail.masterKeyField = "FO_KEY";
    detail.outlineText = "[MIN.\"MINNAME\"]";
    addBand(page, BandKind::GroupFooter, "GroupFooter1", 5);

    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    // Minerals are 100 mm high on pages of 277 mm: Baumhauerit and Quarz start new pages, whose page
    // headers stand at the top of the outline although the breaks came inside a locality.
    EXPECT_EQ(describe(pages.outline),
              (QStringList{"Fundortliste@1", "Kopf 1@1", "Kanton VS@1", "  Binn@1", "    Anatas@1", "  Lengenbach@1",
                           "    Sartorit@1", "    Baumhauerit@2", "Kopf 2@2", "Kanton GR@2", "  Cavradi@2",
                           "    Hämatit@2", "  Quarz@3", "Kopf 3@3"}));
    const OutlineEntry &vs = pages.outline[2];
    EXPECT_DOUBLE_EQ(vs.y, 10 + 20 + 10);
    EXPECT_DOUBLE_EQ(vs.children[0].y, vs.y + 10);
    EXPECT_DOUBLE_EQ(vs.children[1].children[1].y, 10 + 10); // first band below the page header
}

TEST(ReportOutline, BlockMovedByKeepTogetherAndRepeatedHeadersAreListedOnce)
{
    MasterDetailRows rows;
    const DataSources &sources = rows.sources;
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    Band &header = addBand(page, BandKind::Header, "Header1", 10);
    header.reprintOnNewPage = true;
    header.outlineText = "Liste";
    Band &master = addBand(page, BandKind::MasterData, "MasterData1", 10, "M");
    master.keepTogether = true;
    master.outlineText = "Master [M.\"K\"]";
    Band &detail = addBand(page, BandKind::DetailData, "DetailData1", 10, "D");
    detail.keyField = "K";
    detail.masterKeyField = "K";
    // Blocks of 110 mm below a 10 mm header: the third block moves to page 2 as a whole.
    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(describe(pages.outline), (QStringList{"Liste@1", "Master 1@1", "Master 2@1", "Master 3@2"}));
    EXPECT_DOUBLE_EQ(pages.outline[3].y, 10 + 10); // below the repeated header
}
