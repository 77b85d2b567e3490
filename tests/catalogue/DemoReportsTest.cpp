// The stored reports of the demo database, run as the windows run them. With the environment
// variable STUFARIUM_SCREENSHOTS set to a folder, each report's preview window is also saved there
// as a picture (and the glossary search as a PDF), to be looked at.

#include "parts/ReportPicker.h"
#include "core/DemoDatabase.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewPageView.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// What of a prepared text its box cuts off, as the engine measures text; empty when all fits.
QString cutOff(const report::PreparedItem &item)
{
    using namespace report;
    // Only plain text is measured: texts made of runs, empty texts and rotated texts count as
    // fitting.
    if (item.kind != ItemKind::Text || item.runs || item.text.isEmpty() || item.look->rotation != 0)
        return {};
    const ItemLook &look = *item.look;
    // Font and metrics are tied to the reference device, so the sizes match what the engine itself
    // measured.
    const QFont font(toQFont(look.font), &referenceDevice());
    // The usable width is the box minus the gap on both sides.
    const double width = item.rect.width() - 2 * look.gapX;
    // Without word wrap, each line must fit across on its own. The 0.01 margin keeps rounding from
    // counting as a cut.
    if (!look.wordWrap) {
        const QFontMetricsF metrics(font, &referenceDevice());
        for (const QString &line : item.text.split(u'\n')) {
            const double needed = referenceToMm(metrics.horizontalAdvance(line));
            if (needed > width + 0.01)
                return QStringLiteral("„%1“: %2 mm breit im Feld von %3 mm").arg(line).arg(needed, 0, 'f', 1).arg(width);
        }
    }
    // The height check applies whether or not the text wraps.
    const double needed = textHeight(font, item.text, width, look.wordWrap);
    if (needed > item.rect.height() - 2 * look.gapY + 0.01)
        return QStringLiteral("„%1“: %2 mm hoch im Feld von %3 mm")
            .arg(item.text)
            .arg(needed, 0, 'f', 1)
            .arg(item.rect.height() - 2 * look.gapY);
    return {};
}

class DemoReports : public ::testing::Test {
protected:
    // Builds the demo database in the temporary folder and connects to it. It then points the
    // globals MainDataModule and Engine at this fixture's members and opens the lookups, report
    // lists and both main tables. Finally it moves to the rows with key 0, so that the sheets show
    // those rows.
    void SetUp() override
    {
        fb::ConnectParams params;
        params.database = folder.file(QStringLiteral("demo.fdb"));
        params.password = QString::fromLatin1(kDatabasePassword);
        CreateDemoDatabase(params);
        data.Connect(params.database);
        MainDataModule = &data;
        Engine = &engine;
        data.ReopenLookups();
        data.OpenReportLists();
        data.tFundort.open();
        data.tStufarium.open();
        ASSERT_TRUE(data.tFundort.locate(QStringLiteral("FO_KEY"), 0)); // Lengenbach
        ASSERT_TRUE(data.tStufarium.locate(QStringLiteral("MINKEY"), 0)); // Gold
        // Reports are handed to shown instead of opening a preview window.
        engine.ShowPreview = [this](const report::PreparedReport &pages) { shown(pages); };
    }
    void TearDown() override
    {
        // The globals point into this fixture, so they are cleared before it is destroyed.
        Engine = nullptr;
        MainDataModule = nullptr;
    }

    // Keeps the prepared pages and the texts of every page. It records at most 20 cut-off texts,
    // each under the name of the report that tBericht's current row names. Screenshots are taken
    // only when STUFARIUM_SCREENSHOTS is set.
    void shown(const report::PreparedReport &pages)
    {
        lastPages = pages;
        const QString reportName = data.tBericht.value(QStringLiteral("REPORTNAME")).toString();
        for (const report::PreparedPage &page : pages.pages)
            for (const report::PreparedItem &item : page.items)
                if (const QString why = cutOff(item); !why.isEmpty() && cuts.size() < 20)
                    cuts << reportName + QStringLiteral(": ") + why;
        texts.clear();
        for (int p = 0; p < pages.pageCount(); ++p)
            texts << pages.texts(p);
        pageCount = pages.pageCount();
        const QString folderName = qEnvironmentVariable("STUFARIUM_SCREENSHOTS");
        if (folderName.isEmpty())
            return;
        const QString name = data.tBericht.value(QStringLiteral("REPORTNAME")).toString();
        report::PreviewSettings settings;
        settings.title = QStringLiteral("Vorschau - ") + name;
        report::PreviewDialog preview(pages, settings);
        preview.resize(1366, 768);
        preview.show();
        preview.grab().save(QDir(folderName).filePath(name + QStringLiteral(".png")));
        // Only the glossary search is also written as a PDF, over the full page range.
        if (name == QLatin1String("Glossar Suche"))
            report::exportPdf(pages, QDir(folderName).filePath(name + QStringLiteral(".pdf")),
                              report::parsePageRange({}, pages.pageCount()), {name, {}, {}, {}});
    }
    // Runs a stored report by name as the fixed buttons do; the texts of all its pages.
    QString run(const QString &name)
    {
        texts.clear();
        QString error;
        EXPECT_TRUE(engine.ShowReportByName(name, error)) << name.toStdString() << ": " << error.toStdString();
        return texts.join(QLatin1Char('|'));
    }
    // Sorted, so that the check does not depend on the order of the query.
    QStringList listed(fb::DataSet &list)
    {
        QStringList names;
        list.fetchAll();
        for (int row = 0; row < list.rowCount(); ++row)
            names << list.value(row, list.fieldIndex(QStringLiteral("REPORTNAME"))).toString();
        names.sort();
        return names;
    }

    testsupport::TempFolder folder;
    TMainDataModule data;
    // The engine's settings file lives in the temporary folder, not in the user's own settings.
    TEngine engine{folder.file(QStringLiteral("stufarium.ini"))};
    ui::RecordedMessages messages;
    QStringList texts;
    int pageCount = 0;
    report::PreparedReport lastPages;
    QString error; // what the glossary look-up reports besides its result
    QStringList cuts; // texts cut off by their boxes, in every report shown
};

// Making the demo database takes seconds, so one test runs every demo report on it.
TEST_F(DemoReports, RunOnTheDemoDatabaseWithRealContent)
{
    {
        SCOPED_TRACE("AreListedForTheirWindows");
        // The locality list and the mineral list must be the same in the detail windows and in the
        // main window.
        const QStringList localities{"Fundortblatt", "Fundorte ab einer Höhe", "Fundorte nach Kanton", "Markierte Fundorte"};
        const QStringList minerals{"Markierte Mineralien", "Mineralblatt", "Mineralien kompakt", "Mineralliste"};
        EXPECT_EQ(listed(data.qryRep_Fo), localities);
        EXPECT_EQ(listed(data.qryRep_Min), minerals);
        EXPECT_EQ(listed(data.qryRep_FO_Main), localities);
        EXPECT_EQ(listed(data.qryRep_Min_Main), minerals);
        EXPECT_EQ(listed(data.qryRep_SammlungMain), (QStringList{"Sammlungsetiketten", "Sammlungskatalog"}));
        EXPECT_EQ(listed(data.qryRep_Adressen), (QStringList{"Adressblatt", "Adressen nach Gruppe", "Adressetiketten"}));
        // The demo holds 17 reports in 6 category rows.
        EXPECT_EQ(listed(data.tBericht).size(), 17);
        data.tBerichtCat.open();
        data.tBerichtCat.fetchAll();
        EXPECT_EQ(data.tBerichtCat.rowCount(), 6);
    }
    {
        SCOPED_TRACE("SheetsShowTheCurrentLocalityAndMineral");
        const QString locality = run(QStringLiteral("Fundortblatt"));
        for (const char *expected : {"Lengenbach, Binntal", "Binntal, Wallis", "1670 m ü. M.", "Hatchit",
                                     "Mineralien an diesem Fundort: 24", "Faszination Lengenbach"})
            EXPECT_TRUE(locality.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_FALSE(locality.contains(QStringLiteral("Goldbergwerk Gondo")));

        const QString mineral = run(QStringLiteral("Mineralblatt"));
        for (const char *expected : {"Gold", "kubisch", "2.5 – 3.0", "15.50 – 19.30 g/cm³", "Allondon bei Dardagny", "Genf"})
            EXPECT_TRUE(mineral.contains(QString::fromUtf8(expected))) << expected;
    }
    {
        SCOPED_TRACE("ListsCoverTheWholeCatalogue");
        const QString minerals = run(QStringLiteral("Mineralliste"));
        EXPECT_GT(pageCount, 3);
        EXPECT_TRUE(minerals.contains(QStringLiteral("Mineralien im Katalog: 257"))) << minerals.right(200).toStdString();
        const int listPages = pageCount;
        // Three columns: the same minerals on far fewer pages.
        const QString compact = run(QStringLiteral("Mineralien kompakt"));
        EXPECT_TRUE(compact.contains(QStringLiteral("Mineralien im Katalog: 257"))) << compact.right(200).toStdString();
        // The compact list must need fewer than half the pages of the full list.
        EXPECT_LT(pageCount * 2, listPages) << pageCount << " / " << listPages;
        const QString localities = run(QStringLiteral("Fundorte nach Kanton"));
        EXPECT_TRUE(localities.contains(QStringLiteral("Kanton Wallis (VS)")));
        EXPECT_TRUE(localities.contains(QStringLiteral("Fundorte im Katalog: 60")));
        // Asks for a height in a dialog (here the stored answer, 1500 m) and lists through its own query.
        const QString high = run(QStringLiteral("Fundorte ab einer Höhe"));
        // The "|" right after the heading shows that the heading is a text of its own.
        EXPECT_TRUE(high.contains(QStringLiteral("Fundorte ab 1500 m ü. M.|")));
        EXPECT_TRUE(high.contains(QStringLiteral("Pizzo Forno, Leventina")));
        // The text after << records the height of Schwägalp, which lies below the 1500 m limit.
        EXPECT_FALSE(high.contains(QStringLiteral("Schwägalp"))) << "1352 m";
    }
    {
        SCOPED_TRACE("CollectionReportsSumAndLabelTheSpecimens");
        const QString catalogue = run(QStringLiteral("Sammlungskatalog"));
        EXPECT_TRUE(catalogue.contains(QStringLiteral("Summe CHF 2655.00"))) << catalogue.right(300).toStdString();
        EXPECT_TRUE(catalogue.contains(QStringLiteral("Gesamtwert (Einkauf) CHF 3943.50")));
        const QString labels = run(QStringLiteral("Sammlungsetiketten"));
        EXPECT_TRUE(labels.contains(QStringLiteral("Lengenbach und Schweizer Erze · Nr. 25")));
        // 25 labels in two columns fill exactly two pages.
        EXPECT_EQ(pageCount, 2) << "25 labels in two columns";
    }
    {
        SCOPED_TRACE("AddressReportsShowTheAddressGroupsAndLabels");
        data.tAdressen.open();
        // The address sheet follows the current address row, so the test moves to number 3 first.
        ASSERT_TRUE(data.tAdressen.locate(QStringLiteral("ADRESSNUMMER"), 3));
        const QString sheet = run(QStringLiteral("Adressblatt"));
        for (const char *expected : {"Franz Gisler", "Gotthardstrasse 88, 6490 Andermatt", "Strahler", "Tauschpartner",
                                     "Bergkristall-Gruppe, wasserklar", "Stücke von dieser Adresse: 1"})
            EXPECT_TRUE(sheet.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_FALSE(sheet.contains(QStringLiteral("Reto Imboden")));
        const QString groups = run(QStringLiteral("Adressen nach Gruppe"));
        EXPECT_TRUE(groups.contains(QStringLiteral("Museen|")));
        EXPECT_TRUE(groups.contains(QStringLiteral("Kristallmuseum Seewlen")));
        EXPECT_TRUE(groups.contains(QStringLiteral("Adressen: 2|")));
        const QString labels = run(QStringLiteral("Adressetiketten"));
        EXPECT_TRUE(labels.contains(QStringLiteral("3996 Binn")));
        EXPECT_FALSE(labels.contains(QStringLiteral("Pius Zbinden"))) << "inactive";
        EXPECT_EQ(pageCount, 2) << "the active addresses in three columns";
    }
    {
        SCOPED_TRACE("FixedReportsOfTheMainWindowHaveContent");
        const QString literature = run(QStringLiteral("Verarbeitete Literatur"));
        EXPECT_TRUE(literature.contains(QStringLiteral("Mineralienlexikon der Schweiz. Wepf, Basel 1998")));
        EXPECT_TRUE(literature.contains(QStringLiteral("Fundorte mit diesem Werk: 6")));
        const QString rules = run(QStringLiteral("Patente und Verbote in der Schweiz"));
        EXPECT_TRUE(rules.contains(QStringLiteral("Zivilgesetzbuches")));
        EXPECT_TRUE(rules.contains(QStringLiteral("Graubünden")));
        run(QStringLiteral("Stufarium-Rekorde"));
        ASSERT_GE(texts.size(), 10);
        EXPECT_TRUE(texts.contains(QStringLiteral("Pizzo Forno, Leventina")));
        // The search for Diamant starts from the heading, so an earlier occurrence elsewhere in
        // the report is not found.
        const qsizetype hardest = texts.indexOf(QStringLiteral("Die härtesten Mineralien"));
        ASSERT_GE(hardest, 0);
        // The first row after the caption: number, mineral, formula, hardness.
        const qsizetype diamond = texts.indexOf(QStringLiteral("Diamant"), hardest);
        ASSERT_GT(diamond, hardest);
        EXPECT_EQ(texts.at(diamond - 1), QStringLiteral("1."));
        EXPECT_EQ(texts.at(diamond + 2), QStringLiteral("10"));
    }
    {
        SCOPED_TRACE("GlossarySearchPrintsTheEntriesFound");
        // %gang% matches exactly two entries.
        EXPECT_TRUE(engine.ShowGlossarySearchReport(QStringLiteral("%gang%"), error));
        const QString found = texts.join(QLatin1Char('|'));
        EXPECT_TRUE(texts.contains(QStringLiteral("Gang")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Erzgang")));
        EXPECT_TRUE(found.contains(QStringLiteral("Bleiglanz"))) << found.toStdString(); // the explanation, from RTF
        EXPECT_TRUE(found.contains(QStringLiteral("Gefundene Einträge: 2")));
        // No match returns false, but it must leave the error text empty and show no message box.
        EXPECT_FALSE(engine.ShowGlossarySearchReport(QStringLiteral("%Kristall*%"), error));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    }
}

// Every demo report on every locality, mineral and address: no text is cut off by its box, whatever its length.
TEST_F(DemoReports, NoneCutsOffText)
{
    for (const char *name : {"Fundorte nach Kanton", "Fundorte ab einer Höhe", "Mineralliste", "Mineralien kompakt",
                             "Verarbeitete Literatur", "Patente und Verbote in der Schweiz", "Stufarium-Rekorde",
                             "Adressen nach Gruppe", "Adressetiketten"})
        run(QString::fromUtf8(name));
    // The pattern % runs the glossary search over every entry.
    EXPECT_TRUE(engine.ShowGlossarySearchReport(QStringLiteral("%"), error));
    const auto everyRow = [this](fb::DataSet &rows, const QString &report) {
        rows.fetchAll();
        for (int row = 0; row < rows.rowCount(); ++row) {
            // Each row is made current before the run, so every sheet is prepared for every row,
            // and cut-offs from all runs add up in cuts.
            rows.setCurrentRow(row);
            run(report);
        }
    };
    everyRow(data.tFundort, QStringLiteral("Fundortblatt"));
    everyRow(data.tStufarium, QStringLiteral("Mineralblatt"));
    data.tAdressen.open();
    everyRow(data.tAdressen, QStringLiteral("Adressblatt"));
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(u'\n').toStdString();
}

// The glossary entries stand at even distances whatever the length of their text, and the
// headings line up with the text below them.
TEST_F(DemoReports, GlossaryEntriesAreEvenlySpacedAndAligned)
{
    // Only the first page is checked.
    ASSERT_TRUE(engine.ShowGlossarySearchReport(QStringLiteral("%"), error));
    const report::PreparedPage &page = lastPages.pages.at(0);
    std::vector<const report::PreparedItem *> headings, bodies;
    for (const report::PreparedItem &item : page.items) {
        // Headings are the plain texts in size-12 type, and bodies are the rich texts. They are
        // paired by their order in the page.
        if (item.kind == report::ItemKind::RichText)
            bodies.push_back(&item);
        else if (item.kind == report::ItemKind::Text && item.look->font.size == 12)
            headings.push_back(&item);
    }
    ASSERT_GE(bodies.size(), 4u);
    ASSERT_EQ(headings.size(), bodies.size());
    double lowest = 1e9, tallest = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(headings[i]->text.toStdString());
        // A heading's text starts at its box's left edge plus its gap, and this must line up with
        // the left edge of its body.
        EXPECT_NEAR(headings[i]->rect.left() + headings[i]->look->gapX, bodies[i]->rect.left(), 0.01);
        lowest = qMin(lowest, bodies[i]->rect.height());
        tallest = qMax(tallest, bodies[i]->rect.height());
        if (i + 1 < bodies.size()) {
            // The distance from each body down to the next heading must equal the first such
            // distance, within 0.05.
            EXPECT_NEAR(headings[i + 1]->rect.top() - bodies[i]->rect.bottom(),
                        headings[1]->rect.top() - bodies[0]->rect.bottom(), 0.05);
        }
    }
    // The tallest body must be more than 1.5 times the shortest. Otherwise the spacing check would
    // not cover entries of differing length.
    EXPECT_GT(tallest, lowest * 1.5) << "entries of one and of more lines";
}

} // namespace
