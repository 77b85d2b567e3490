/*
 * Tests the main window's tabs, launcher buttons, quit handling, report buttons and info page.
 * SetUp creates the main window with the info, locality and mineral windows as its children and
 * registers the info window so the info button can find it. TearDown removes that registration
 * before the main window, and its children with it, is destroyed. The tests use the fixture's
 * database and message capture to check queries, questions and shown texts.
 */
#include "catalogue/Fundorte.h"
#include "catalogue/vStufarium.h"
#include "core/Forms.h"
#include "core/Info.h"
#include "main/Main.h"
#include "platform/richtext/RichTextEditor.h"
#include "platform/ui/TabStrip.h"
#include "tests/catalogue/StoredReports.h"
#include "tests/parts/WindowFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace {

class MainWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        data.ReopenLookups();
        main = std::make_unique<TfrmMain>();
        info = new TfrmInfo(main.get());
        registerForm(FormId::Info, info);
        localities = new TfrmFundorte(main.get());
        minerals = new TfrmStufarium(main.get());
    }
    void TearDown() override
    {
        // The info window is a child of main and dies with it, so it is unregistered first.
        registerForm(FormId::Info, nullptr);
        main.reset();
    }
    QPushButton *button(const char *name) { return main->findChild<QPushButton *>(QString::fromLatin1(name)); }

    std::unique_ptr<TfrmMain> main;
    TfrmInfo *info = nullptr;
    TfrmFundorte *localities = nullptr;
    TfrmStufarium *minerals = nullptr;
};

TEST_F(MainWindow, EachTabShowsItsPage)
{
    const QStringList captions = {"Allgemein", "Verwaltung", "Berichte", "Bildübernahme", "Einstellungen", "Info"};
    const QStringList pages = {"tsAllgemein", "tsVerwaltung", "tsBerichte", "tsAdmin", "tsColor", "tsPers"};
    ASSERT_EQ(main->tabSet->count(), 6);
    EXPECT_EQ(main->tabSet->currentIndex(), 0);
    // Going from the last tab down makes each setCurrentIndex a real change, including the final
    // move back to index 0.
    for (int i = 5; i >= 0; --i) {
        EXPECT_EQ(main->tabSet->tabText(i), captions[i]);
        main->tabSet->setCurrentIndex(i);
        EXPECT_EQ(main->cxPageControl1->currentWidget()->objectName(), pages[i]);
    }
}

TEST_F(MainWindow, LauncherButtonsShowEverythingAgainAfterASearch)
{
    for (const char *sql : {"insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (0, 'Val Giuv')",
                            "insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (1, 'Binntal')",
                            "insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (2, 'Lengenbach')",
                            "insert into THAUPTMINERAL (MINKEY, HMINNAME) values (0, 'Titanit')",
                            "insert into THAUPTMINERAL (MINKEY, HMINNAME) values (1, 'Anatas')"})
        exec(QString::fromLatin1(sql));
    // What a search leaves behind.
    data.tFundort.setSelectSql("select * from TFUNDORT WHERE FO_Key = 2");
    data.tFundort.open();

    button("btnVFundort")->click();
    EXPECT_TRUE(localities->isVisible());
    EXPECT_EQ(data.tFundort.selectSql(), kSelectAllLocalities);
    data.tFundort.fetchAll();
    ASSERT_EQ(data.tFundort.rowCount(), 3);
    // The full query returns all three localities, with Binntal first by name.
    EXPECT_EQ(data.tFundort.value(0, data.tFundort.fieldIndex("FO_FUNDORT")).toString(), QStringLiteral("Binntal"));

    button("btnVMineral")->click();
    EXPECT_TRUE(minerals->isVisible());
    EXPECT_EQ(data.tStufarium.selectSql(), kSelectAllMinerals);
    // Anatas comes first in the full mineral query.
    EXPECT_EQ(data.tStufarium.value("HMINNAME").toString(), QStringLiteral("Anatas"));
}

TEST_F(MainWindow, EndAsksButTheCloseBoxDoesNot)
{
    main->show();
    // No to the quit question keeps the window open.
    messages.answer(false);
    button("btnEnd")->click();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Wollen Sie das Programm wirklich beenden?")});
    EXPECT_TRUE(main->isVisible());

    main->close();
    EXPECT_FALSE(main->isVisible());
    // The close box closes without asking, so there is still only the End button's question.
    EXPECT_EQ(messages.questions.size(), 1);
}

TEST_F(MainWindow, OnlyWhatWorksCanBePressed)
{
    for (const char *name : {"btnVFundort", "btnVMineral", "btnZInfo", "btnEnd", "btnReport1", "btnReport2", "btnReport3",
                             "btnFoShow", "btnFoPdf", "btnMinShow", "btnMinPdf", "btnFoSuche", "btnFoSKarte",
                             "btnFoSKanton", "btnFoSHoehe", "btnFoSRegion", "btnMinSMineral", "btnMinSElement",
                             "btnBBerichte", "btnBKategorie", "btnFoSucheErw", "btnAGB", "cmdGlossar",
                             "cmdSucheGlossar", "cmdVAdressen", "btnVSammlung", "cmdSkin", "cmdSkinNew", "cmdSkinDelete", "btnVBilder"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    // The bulk picture import comes later.
    for (const char *name : {"cmdPic", "cmdPic2", "cmdPic3"}) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(main->findChild<QGroupBox *>("grpUpdates")->isVisibleTo(main.get()));
}

TEST_F(MainWindow, ReportPickersListTheReportsFlaggedForLocalitiesAndMinerals)
{
    exec("insert into TREPORT (REPORTID, REPORTNAME, VIS_IN_FUNDORT, VIS_IN_STUFARIUM) values (1, 'Fundorte nach Kanton', 1, 0)");
    // A null VIS_IN_FUNDORT counts as not flagged, so Mineralkartei appears only in the mineral
    // picker.
    exec("insert into TREPORT (REPORTID, REPORTNAME, VIS_IN_FUNDORT, VIS_IN_STUFARIUM) values (2, 'Mineralkartei', null, 1)");
    exec("insert into TREPORT (REPORTID, REPORTNAME, VIS_IN_FUNDORT, VIS_IN_STUFARIUM) values (3, 'Etiketten', 1, 1)");
    data.OpenReportLists();
    const auto names = [](QComboBox *box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        list.sort();
        return list;
    };
    EXPECT_EQ(names(main->comBerichtFO), (QStringList{"Etiketten", "Fundorte nach Kanton"}));
    EXPECT_EQ(names(main->comBerichtMin), (QStringList{"Etiketten", "Mineralkartei"}));
}

TEST_F(MainWindow, InfoPageShowsTheShippedInformationText)
{
    EXPECT_TRUE(main->LoadInfoText(QStringLiteral(STUFARIUM_SOURCE_DIR "/resources/text.rtf")));
    const QString text = main->txtInfo->textEdit()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Willkommen bei Stufarium"))) << text.left(80).toStdString();
    // An umlaut word checks that the RTF's encoding is read correctly.
    EXPECT_TRUE(text.contains(QStringLiteral("Mineraliensammler"))) << "umlauts and words survive the reading";
    EXPECT_TRUE(text.contains(QStringLiteral("Höhe über Meer")));
    EXPECT_TRUE(main->txtInfo->isReadOnly());

    // A file that cannot be read returns false and leaves the info text empty.
    EXPECT_FALSE(main->LoadInfoText(folder.file("fehlt.rtf")));
    EXPECT_TRUE(main->txtInfo->textEdit()->toPlainText().isEmpty());
}

TEST_F(MainWindow, InfoButtonShowsTheAboutWindow)
{
    main->show();
    button("btnZInfo")->click();
    EXPECT_TRUE(info->isVisible());
    info->btnClose->click();
    EXPECT_FALSE(info->isVisible()) << "closed by its button";

    button("btnZInfo")->click();
    info->activateWindow();
    // Escape closes the about window just as its button does.
    QTest::keyClick(info, Qt::Key_Escape);
    EXPECT_FALSE(info->isVisible()) << "closed by Escape";
}

TEST_F(MainWindow, FixedReportButtonsShowTheStoredReportOfTheirName)
{
    // The stored names differ only by a hyphen. The check at 940 shows that btnReport3 opens
    // "Stufarium-Rekorde", not "Stufariumrekorde".
    storeLineReport(data, 1, "Verarbeitete Literatur", "select 'Literatur' as TEXT from RDB$DATABASE");
    storeLineReport(data, 2, "Stufariumrekorde", "select 'ohne Bindestrich' as TEXT from RDB$DATABASE");
    storeLineReport(data, 3, "Stufarium-Rekorde", "select 'mit Bindestrich' as TEXT from RDB$DATABASE");
    data.ReopenLookups();
    QStringList shown;
    // The preview is replaced so the first page's texts are collected instead of a preview being
    // shown.
    engine.ShowPreview = [&](const report::PreparedReport &pages) { shown << pages.texts(0); };

    button("btnReport1")->click();
    button("btnReport3")->click();
    EXPECT_EQ(shown, (QStringList{"Literatur", "mit Bindestrich"}));
    EXPECT_TRUE(messages.shown.isEmpty());

    // A report that is not stored is named, and nothing else runs.
    button("btnReport2")->click();
    EXPECT_EQ(shown.size(), 2);
    // btnReport2 asks for a name that is not stored, so only its message appears and no preview
    // runs.
    EXPECT_EQ(messages.shown, QStringList{"Der Bericht „Patente und Verbote in der Schweiz“ ist nicht gespeichert."});
}

TEST_F(MainWindow, FixedReportButtonShowsTheSqlErrorOfItsReport)
{
    storeLineReport(data, 1, "Verarbeitete Literatur", "select FO_NICHTDA as TEXT from TFUNDORT");
    data.ReopenLookups();
    bool previewed = false;
    engine.ShowPreview = [&](const report::PreparedReport &) { previewed = true; };
    button("btnReport1")->click();
    EXPECT_FALSE(previewed);
    ASSERT_EQ(messages.shown.size(), 1);
    // The bad column makes the report's SQL fail, and the error is shown with a "Fehler in
    // Bericht-SQL1" prefix instead of a preview.
    EXPECT_TRUE(messages.shown.first().startsWith("Fehler in Bericht-SQL1: \r\n"));
}

} // namespace

namespace {

TEST_F(MainWindow, QuittingAsksTheEditingWindowFirstAndNoKeepsTheProgramWithTheEdit)
{
    exec("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (0, 'Titanit')");
    main->show();
    button("btnVMineral")->click();
    auto *elements = minerals->findChild<QLineEdit *>(QStringLiteral("txtELEMENTE"));
    ASSERT_NE(elements, nullptr);
    // Typing into the elements field puts the mineral window into editing.
    QTest::keyClicks(elements, QStringLiteral("Ca, Ti, Si, O"));
    ASSERT_TRUE(minerals->IsEditing());

    messages.answer(false);
    // Answering No to the close question refuses the quit and keeps the unsaved text in the
    // record.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(minerals->isVisible());
    EXPECT_TRUE(minerals->IsEditing());
    EXPECT_EQ(data.tStufarium.value("ELEMENTE").toString(), QStringLiteral("Ca, Ti, Si, O"));
    EXPECT_EQ(messages.questions, QStringList{engine.CloseQuestion}) << "asked once, not again and again";

    minerals->cmdSave->click();
    // Once the edit is saved, closing goes through with no new question.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(minerals->isVisible());
    EXPECT_EQ(scalar("select ELEMENTE from THAUPTMINERAL").toString(), QStringLiteral("Ca, Ti, Si, O"));
    // The geometry of the mineral window, still open at the end, must be stored in the settings.
    QSettings settings;
    EXPECT_FALSE(settings.value(QStringLiteral("Stufarium_Properties/Geometry")).toByteArray().isEmpty())
        << "the placement of a window open at the end is kept";
}

} // namespace
