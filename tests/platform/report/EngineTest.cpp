#include "platform/report/DataSource.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/platform/report/MineralRows.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

const PreparedItem *itemWithText(const PreparedPage &page, const QString &text)
{
    for (const auto &item : page.items)
        if (item.text == text)
            return &item;
    return nullptr;
}

std::unique_ptr<Report> listLayout()
{
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::PageHeader, "PageHeader1", 10), "Memo1", "Seite [Page#] von [TotalPages#]",
            {0, 0, 100, 5});
    Band &data = addBand(page, BandKind::MasterData, "MasterData1", 10, Src);
    addText(data, "Memo2", field("NAME"), {5, 2, 60, 5});
    return r;
}

} // namespace

TEST(ReportEngine, ListBreaksPagesAndNumbersThem)
{
    auto rows = minerals(60);
    DataSources sources;
    sources.bind(Src, rows.get());
    const PreparedReport pages = ReportEngine(sources).prepare(*listLayout());
    // 277 mm between the margins, 10 mm page header: 26 rows of 10 mm per page.
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(pages.texts(0).first(), "Seite 1 von 3");
    EXPECT_EQ(pages.texts(2).first(), "Seite 3 von 3");
    EXPECT_EQ(pages.texts(1).at(1), "Mineral 27");
    EXPECT_EQ(pages.texts(2).last(), "Mineral 60");
    const PreparedItem *first = itemWithText(pages.pages[0], "Mineral 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect, QRectF(15, 22, 60, 5)); // margin 10 + 5; margin 10 + header 10 + 2
    const PreparedItem *second = itemWithText(pages.pages[0], "Mineral 2");
    EXPECT_DOUBLE_EQ(second->rect.top(), 32);
    EXPECT_EQ(pages.pages[0].size, QSizeF(210, 297));
    ASSERT_EQ(pages.find("mineral 27").size(), 1u);
    EXPECT_EQ(pages.find("mineral 27").front().page, 1);
}

TEST(ReportEngine, PageFooterSitsAtTheBottomAndShortensThePage)
{
    auto rows = minerals(30);
    DataSources sources;
    sources.bind(Src, rows.get());
    auto layout = listLayout();
    ReportPage &page = firstPage(*layout);
    Band &footer = addBand(page, BandKind::PageFooter, "PageFooter1", 10);
    addText(footer, "Memo3", "Summe Seite: [SUM(<frDBDataSetReportSQL1.\"PREIS\">, MasterData1)]", {0, 0, 100, 5});
    const PreparedReport pages = ReportEngine(sources).prepare(*layout);
    ASSERT_EQ(pages.pageCount(), 2); // 25 rows on the first page
    const PreparedItem *sum1 = itemWithText(pages.pages[0], "Summe Seite: 325");
    ASSERT_NE(sum1, nullptr);
    EXPECT_DOUBLE_EQ(sum1->rect.top(), 277); // 297 - 10 margin - 10 footer
    EXPECT_NE(itemWithText(pages.pages[1], "Summe Seite: 140"), nullptr); // 26..30
}

TEST(ReportEngine, GroupsPrintHeadersFootersAndAggregates)
{
    auto rows = minerals(7, 3); // Kat 1: 1-3, Kat 2: 4-6, Kat 3: 7
    DataSources sources;
    sources.bind(Src, rows.get());
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::GroupHeader, "GroupHeader1", 5), "Head", field("CAT"), {0, 0, 50, 5});
    page.bands.back()->condition = "frDBDataSetReportSQL1.\"CAT\"";
    addText(addBand(page, BandKind::MasterData, "MasterData1", 5, Src), "Row", "[Line]. " + field("NAME"), {0, 0, 50, 5});
    addText(addBand(page, BandKind::GroupFooter, "GroupFooter1", 5), "Sum",
            "[COUNT(MasterData1)] Stück, [SUM(<frDBDataSetReportSQL1.\"PREIS\">, MasterData1)] Fr., "
            "Mittel [AVG(<frDBDataSetReportSQL1.\"PREIS\">, MasterData1)]",
            {0, 0, 100, 5});
    addText(addBand(page, BandKind::ReportSummary, "ReportSummary1", 5), "Total",
            "Total [SUM(<frDBDataSetReportSQL1.\"PREIS\">)] Min [MIN(<frDBDataSetReportSQL1.\"PREIS\">, MasterData1)] "
            "Max [MAX(<frDBDataSetReportSQL1.\"PREIS\">, MasterData1)] Zeilen [Line#]",
            {0, 0, 100, 5});
    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList expected{"Kat 1", "1. Mineral 1", "2. Mineral 2", "3. Mineral 3", "3 Stück, 6 Fr., Mittel 2",
                               "Kat 2", "1. Mineral 4", "2. Mineral 5", "3. Mineral 6", "3 Stück, 15 Fr., Mittel 5",
                               "Kat 3", "1. Mineral 7", "1 Stück, 7 Fr., Mittel 7",
                               "Total 28 Min 1 Max 7 Zeilen 0"};
    EXPECT_EQ(pages.texts(0), expected);
    EXPECT_DOUBLE_EQ(itemWithText(pages.pages[0], "Kat 2")->rect.top(), 10 + 5 * 5);
}

TEST(ReportEngine, NestedGroupsCloseInnermostFirst)
{
    MemoryDataSource rows({"A", "B"});
    for (auto [a, b] : std::vector<std::pair<QString, QString>>{{"x", "1"}, {"x", "1"}, {"x", "2"}, {"y", "2"}})
        rows.addRow({a, b});
    DataSources sources;
    sources.bind(Src, &rows);
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::GroupHeader, "G1", 5), "HA", "A=" + field("A"), {0, 0, 50, 5});
    page.bands.back()->condition = "<frDBDataSetReportSQL1.\"A\">";
    addText(addBand(page, BandKind::GroupHeader, "G2", 5), "HB", "B=" + field("B"), {0, 0, 50, 5});
    page.bands.back()->condition = "<frDBDataSetReportSQL1.\"B\">";
    addText(addBand(page, BandKind::MasterData, "MasterData1", 5, Src), "Row", "r", {0, 0, 50, 5});
    addText(addBand(page, BandKind::GroupFooter, "F2", 5), "FB", "/B [COUNT(MasterData1)]", {0, 0, 50, 5});
    addText(addBand(page, BandKind::GroupFooter, "F1", 5), "FA", "/A [COUNT(MasterData1)]", {0, 0, 50, 5});
    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    const QStringList expected{"A=x", "B=1", "r", "r", "/B 2", "B=2", "r", "/B 1", "/A 3",
                               "A=y", "B=2", "r", "/B 1", "/A 1"};
    EXPECT_EQ(pages.texts(0), expected);
}

TEST(ReportEngine, MasterDetailJoinsRowsByKey)
{
    MemoryDataSource localities({"FO_KEY", "ORT"});
    localities.addRow({1, "Binn"});
    localities.addRow({2, "Cavradi"});
    localities.addRow({3, "Lengenbach"});
    MemoryDataSource found({"FO_KEY", "MINNAME"});
    found.addRow({3, "Sartorit"});
    found.addRow({1, "Anatas"});
    found.addRow({3, "Baumhauerit"});
    found.addRow({1, "Hämatit"});
    DataSources sources;
    sources.bind("frDBDataSetReportSQL1", &localities);
    sources.bind("frDBDataSetReportSQL2", &found);
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::MasterData, "MasterData1", 6, "frDBDataSetReportSQL1"), "Ort",
            "[frDBDataSetReportSQL1.\"ORT\"]", {0, 0, 50, 5});
    Band &detail = addBand(page, BandKind::DetailData, "DetailData1", 5, "frDBDataSetReportSQL2");
    detail.keyField = "FO_KEY";
    detail.masterKeyField = "fo_key";
    addText(detail, "Min", "[Line]: [frDBDataSetReportSQL2.\"MINNAME\"]", {10, 0, 50, 5});
    // A Footer right after the detail band belongs to the detail band.
    addText(addBand(page, BandKind::Footer, "Footer1", 5), "Count", "[COUNT(DetailData1)] Minerale", {0, 0, 50, 5});
    addText(addBand(page, BandKind::ReportSummary, "Summary", 5), "Total", "[COUNT(MasterData1)] Fundorte", {0, 0, 50, 5});

    PreparedReport pages = ReportEngine(sources).prepare(*r);
    EXPECT_EQ(pages.texts(0), (QStringList{"Binn", "1: Anatas", "2: Hämatit", "2 Minerale", "Lengenbach",
                                           "1: Sartorit", "2: Baumhauerit", "2 Minerale", "2 Fundorte"}));
    EXPECT_DOUBLE_EQ(itemWithText(pages.pages[0], "1: Anatas")->rect.left(), 20);

    page.band("MasterData1")->printIfDetailEmpty = true;
    pages = ReportEngine(sources).prepare(*r);
    EXPECT_TRUE(pages.texts(0).contains("Cavradi"));
    EXPECT_TRUE(pages.texts(0).contains("3 Fundorte"));
}

TEST(ReportEngine, StretchingTextGrowsBandAndPushesObjectsBelow)
{
    MemoryDataSource rows({"TEXT"});
    rows.addRow({QString("Kurz")});
    rows.addRow({QString("Ein langer Text über Fundstellen im Binntal, der über viele Zeilen läuft, weil die "
                         "Spalte schmal ist und der Text nicht aufhört. ")
                     .repeated(3)});
    DataSources sources;
    sources.bind(Src, &rows);
    auto r = newReport();
    Band &band = addBand(firstPage(*r), BandKind::MasterData, "MasterData1", 12, Src);
    band.stretch = true;
    TextObject &text = addText(band, "Text", field("TEXT"), {0, 0, 40, 6});
    text.stretch = StretchMode::ActualHeight;
    addText(band, "Below", "unten", {0, 6, 40, 5});
    addText(band, "Side", "daneben", {50, 0, 20, 6}).stretch = StretchMode::MaxHeight;

    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    const auto &items = pages.pages[0].items;
    ASSERT_EQ(items.size(), 6u);
    // Short text: design geometry. Long text: taller, "unten" right below it, the band as tall as both.
    EXPECT_DOUBLE_EQ(items[0].rect.height(), 6);
    EXPECT_DOUBLE_EQ(items[1].rect.top(), 16);
    EXPECT_DOUBLE_EQ(items[2].rect.height(), 12); // MaxHeight: as tall as the band
    const QRectF longText = items[3].rect;
    EXPECT_GT(longText.height(), 25);
    EXPECT_DOUBLE_EQ(items[4].rect.top(), longText.bottom());
    EXPECT_DOUBLE_EQ(items[5].rect.bottom(), items[4].rect.bottom());
}

TEST(ReportEngine, KeepTogetherMovesTheWholeBlockToTheNextPage)
{
    MasterDetailRows rows;
    const DataSources &sources = rows.sources;
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    Band &master = addBand(page, BandKind::MasterData, "MasterData1", 10, "M");
    addText(master, "MK", "Master [M.\"K\"]", {0, 0, 50, 5});
    Band &detail = addBand(page, BandKind::DetailData, "DetailData1", 10, "D");
    detail.keyField = "K";
    detail.masterKeyField = "K";
    addText(detail, "DD", "[D.\"D\"]", {0, 0, 50, 5});
    // Each block is 110 mm; 277 mm per page: two blocks fit, the third would break.
    master.keepTogether = false;
    PreparedReport split = ReportEngine(sources).prepare(*r);
    ASSERT_EQ(split.pageCount(), 2);
    EXPECT_TRUE(split.texts(0).contains("Master 3"));

    master.keepTogether = true;
    PreparedReport kept = ReportEngine(sources).prepare(*r);
    ASSERT_EQ(kept.pageCount(), 2);
    EXPECT_FALSE(kept.texts(0).contains("Master 3"));
    EXPECT_EQ(kept.texts(1).first(), "Master 3");
    EXPECT_EQ(kept.texts(1).size(), 11);
}

TEST(ReportEngine, HeadersRepeatOnNewPagesWhenAsked)
{
    auto rows = minerals(40);
    DataSources sources;
    sources.bind(Src, rows.get());
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    Band &header = addBand(page, BandKind::Header, "Header1", 10);
    header.reprintOnNewPage = true;
    addText(header, "Caption", "Name", {0, 0, 50, 5});
    addText(addBand(page, BandKind::MasterData, "MasterData1", 10, Src), "N", field("NAME"), {0, 0, 50, 5});
    addText(addBand(page, BandKind::Footer, "Footer1", 10), "F", "Ende", {0, 0, 50, 5});
    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.texts(1).first(), "Name");
    EXPECT_EQ(pages.texts(1).at(1), "Mineral 27");
    EXPECT_EQ(pages.texts(1).last(), "Ende");
    EXPECT_EQ(pages.texts(0).count("Name"), 1);
}

TEST(ReportEngine, TitleChildAndSummaryBands)
{
    auto rows = minerals(2);
    DataSources sources;
    sources.bind(Src, rows.get());
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::ReportTitle, "ReportTitle1", 20), "T", "Titel", {0, 0, 50, 5});
    addText(addBand(page, BandKind::PageHeader, "PageHeader1", 5), "P", "Kopf", {0, 0, 50, 5});
    Band &data = addBand(page, BandKind::MasterData, "MasterData1", 5, Src);
    data.child = "Child1";
    addText(data, "N", field("NAME"), {0, 0, 50, 5});
    addText(addBand(page, BandKind::Child, "Child1", 5), "C", "Kind von [frDBDataSetReportSQL1.\"KEY\"]", {0, 0, 50, 5});
    addText(addBand(page, BandKind::ReportSummary, "ReportSummary1", 5), "S", "Schluss", {0, 0, 50, 5});
    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    EXPECT_EQ(pages.texts(0), (QStringList{"Titel", "Kopf", "Mineral 1", "Kind von 1", "Mineral 2", "Kind von 2",
                                          "Schluss"}));
    EXPECT_DOUBLE_EQ(itemWithText(pages.pages[0], "Kopf")->rect.top(), 30);
}

TEST(ReportEngine, BandTallerThanAPageGetsAPageOfItsOwn)
{
    auto rows = minerals(3);
    DataSources sources;
    sources.bind(Src, rows.get());
    auto r = newReport();
    addText(addBand(firstPage(*r), BandKind::MasterData, "MasterData1", 400, Src), "N", field("NAME"), {0, 0, 50, 5});
    EXPECT_EQ(ReportEngine(sources).prepare(*r).pageCount(), 3);
}

TEST(ReportEngine, ReadsEachSourceOncePerPassAndLeavesLayoutAlone)
{
    auto rows = minerals(5);
    DataSources sources;
    sources.bind(Src, rows.get());
    auto layout = listLayout();
    const QByteArray before = saveLayout(*layout);
    ReportEngine(sources).prepare(*layout);
    EXPECT_EQ(rows->readPasses(), 2); // TotalPages needs a second pass
    EXPECT_EQ(saveLayout(*layout), before);
}

TEST(ReportEngine, ReportsLayoutFaultsInWords)
{
    auto rows = minerals(1);
    DataSources sources;
    sources.bind(Src, rows.get());
    const struct {
        const char *why;
        std::function<void(Report &)> spoil;
        const char *message;
    } cases[] = {
        {"unbound source", [](Report &r) { firstPage(r).band("MasterData1")->dataSet = "frDBGlossar"; },
         "Die Datenquelle „frDBGlossar“ ist nicht verbunden."},
        {"missing field", [](Report &r) { static_cast<TextObject *>(r.object("Memo2"))->text = field("FO_KEY"); },
         "Das Feld „FO_KEY“ fehlt in der Datenquelle „frDBDataSetReportSQL1“."},
        {"general expression", [](Report &r) { static_cast<TextObject *>(r.object("Memo2"))->text = "[UpperCase('a')]"; },
         "ohne Skriptinterpreter"},
        {"aggregate of unknown band", [](Report &r) { static_cast<TextObject *>(r.object("Memo2"))->text = "[COUNT(Band9)]"; },
         "kein Datenband"},
        {"orphan footer", [](Report &r) { firstPage(r).bands.insert(firstPage(r).bands.begin(), std::make_unique<Band>());
                                          firstPage(r).bands.front()->kind = BandKind::GroupFooter;
                                          firstPage(r).bands.front()->name = "GroupFooter1"; },
         "„GroupFooter1“ gehört zu keinem Datenband"},
        {"child cycle", [](Report &r) { firstPage(r).band("MasterData1")->child = "Child1";
                                        addBand(firstPage(r), BandKind::Child, "Child1", 1).child = "Child1"; },
         "im Kreis"},
    };
    for (const auto &c : cases) {
        auto layout = listLayout();
        c.spoil(*layout);
        try {
            ReportEngine(sources).prepare(*layout);
            ADD_FAILURE() << c.why;
        } catch (const ReportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << c.why << ": " << e.what();
        }
    }
}

namespace {
// A stand-in interpreter: general expressions come back marked, and the event "HideEven" hides
// Memo2 on rows with an even KEY.
class FakeScript : public ScriptHost {
public:
    void start(ReportRuntime &runtime) override
    {
        runtime_ = &runtime;
        ++starts;
    }
    QVariant evaluate(const QString &expression) override { return "<" + expression + ">"; }
    void runEvent(const QString &procedure, const QString &sender) override
    {
        events << procedure + ":" + sender;
        if (procedure == "HideEven")
            runtime_->layout().object("Memo2")->visible =
                runtime_->fieldValue(Src, "key").toInt() % 2 == 1;
    }
    ReportRuntime *runtime_ = nullptr;
    QStringList events;
    int starts = 0;
};
} // namespace

TEST(ReportEngine, ScriptEvaluatesExpressionsAndRunsBeforePrintEvents)
{
    auto rows = minerals(4);
    DataSources sources;
    sources.bind(Src, rows.get());
    auto layout = listLayout();
    firstPage(*layout).band("MasterData1")->beforePrint = "HideEven";
    static_cast<TextObject *>(layout->object("Memo1"))->text = "[Copy('Quarz', 1, 2)]";
    FakeScript script;
    const PreparedReport pages = ReportEngine(sources, &script).prepare(*layout);
    EXPECT_EQ(pages.texts(0), (QStringList{"<Copy('Quarz', 1, 2)>", "Mineral 1", "Mineral 3"}));
    EXPECT_EQ(script.events.count("HideEven:MasterData1"), 4);
    EXPECT_EQ(script.starts, 1);
}

TEST(ReportEngine, PicturesAndBarcodesFromData)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    img.save(&buf, "JPG");
    MemoryDataSource rows({"THUMB", "EAN"});
    rows.addRow({jpeg, "400638133393"});
    rows.addRow({QByteArray("kein Bild"), "12AB"});
    DataSources sources;
    sources.bind(Src, &rows);
    auto r = newReport();
    Band &band = addBand(firstPage(*r), BandKind::MasterData, "MasterData1", 30, Src);
    auto &pic = addObject<PictureObject>(band, "Picture1", {0, 0, 20, 20});
    pic.dataSet = Src;
    pic.dataField = "THUMB";
    auto &bar = addObject<BarcodeObject>(band, "Barcode1", {30, 0, 40, 20});
    bar.symbology = "EAN13";
    bar.text = field("EAN");
    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    const auto &items = pages.pages[0].items;
    ASSERT_EQ(items.size(), 4u);
    ASSERT_TRUE(items[0].image);
    EXPECT_EQ(items[0].image->size(), QSize(40, 20));
    EXPECT_EQ(items[1].kind, ItemKind::Barcode);
    EXPECT_EQ(items[1].text, "400638133393");
    EXPECT_FALSE(items[2].image); // unreadable picture: empty box
    EXPECT_EQ(items[3].kind, ItemKind::Text); // bad EAN: the reason instead of bars
    EXPECT_TRUE(items[3].text.contains("12AB"));
    // Drawing touches every kind of item.
    const QImage page = renderPage(pages.pages[0], 50);
    const QColor inPicture = page.pixelColor(qRound(20 * 50 / 25.4), qRound(20 * 50 / 25.4));
    EXPECT_GT(inPicture.green(), 80);
    EXPECT_LT(inPicture.red(), 40);
}

TEST(ReportEngine, SubreportPrintsItsPageInPlaceOfTheObject)
{
    auto rows = minerals(2);
    DataSources sources;
    sources.bind(Src, rows.get());
    auto r = newReport();
    Band &title = addBand(firstPage(*r), BandKind::ReportTitle, "ReportTitle1", 10);
    addText(title, "T", "Titel", {0, 0, 50, 5});
    addObject<SubreportObject>(title, "Subreport1", {20, 5, 100, 5}).page = "Page2";
    addText(addBand(firstPage(*r), BandKind::ReportSummary, "ReportSummary1", 5), "S", "Ende", {0, 0, 50, 5});
    auto page2 = std::make_unique<ReportPage>();
    page2->name = "Page2";
    addText(addBand(*page2, BandKind::MasterData, "MasterData2", 5, Src), "N", field("NAME"), {0, 0, 50, 5});
    r->pages.push_back(std::move(page2));

    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.texts(0), (QStringList{"Titel", "Mineral 1", "Mineral 2", "Ende"}));
    const PreparedItem *sub = itemWithText(pages.pages[0], "Mineral 1");
    EXPECT_EQ(sub->rect.topLeft(), QPointF(30, 15));
    EXPECT_DOUBLE_EQ(itemWithText(pages.pages[0], "Ende")->rect.top(), 25);
}

TEST(ReportEngine, RichTextShowsFieldsAndStretches)
{
    MemoryDataSource rows({"NAME", "RTF"});
    rows.addRow({"Größe {1}", QByteArray("{\\rtf1\\ansi Kurz\\par}")});
    rows.addRow({"Quarz", QByteArray("{\\rtf1\\ansi ") + QByteArray("Lange Beschreibung einer Stufe. ").repeated(40) +
                              "\\par}"});
    DataSources sources;
    sources.bind(Src, &rows);
    auto r = newReport();
    Band &band = addBand(firstPage(*r), BandKind::MasterData, "MasterData1", 10, Src);
    band.stretch = true;
    addObject<RichTextObject>(band, "Rich1", {0, 0, 80, 5}).rtf = "{\\rtf1\\ansi {\\b Name:} " + field("NAME") + "\\par}";
    auto &fromField = addObject<RichTextObject>(band, "Rich2", {90, 0, 60, 5});
    fromField.dataSet = Src;
    fromField.dataField = "RTF";
    fromField.stretch = StretchMode::ActualHeight;
    const PreparedReport pages = ReportEngine(sources).prepare(*r);
    const auto &items = pages.pages[0].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].document->toPlainText(), "Name: Größe {1}");
    EXPECT_EQ(items[1].document->toPlainText(), "Kurz");
    EXPECT_DOUBLE_EQ(items[1].rect.height(), 5);
    EXPECT_GT(items[3].rect.height(), 30);
    EXPECT_EQ(pages.find("beschreibung").size(), 1u);
}
