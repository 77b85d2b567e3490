/*
 * Tests the localities window against a fresh catalogue database: making, editing, checking and
 * deleting locality rows, the map sheet label, the canton box, the minerals list and the close
 * question. Each test stores rows through the fixture's SQL helpers, drives the window by clicking
 * and typing into named child widgets, and then checks both the window (edit mode, visible tabs,
 * labels) and the stored rows through count and scalar queries. Texts the window shows or asks are
 * read back from messages.shown and messages.questions, and messages.answer sets the reply to the
 * next question, so it must be called before the step that asks.
 */
#include "catalogue/CatalogueArt.h"
#include "parts/MaintenanceFrame.h"
#include "platform/ui/TabStrip.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>

namespace {

// Shortcuts for the tests: open lists every locality through kSelectAllLocalities, set is the
// locality data set the window browses, and editing reports the window's own edit mode.
class LocalitiesWindow : public CatalogueFixture {
protected:
    void open() { localities->ShowWithSelect(kSelectAllLocalities); }
    fb::DataSet &set() { return data.tFundort; }
    bool editing() { return localities->IsEditing(); }
};

TEST_F(LocalitiesWindow, FirstNewLocalityGetsKeyZeroAndSavingStampsIt)
{
    open();
    // One second is taken off so that a stamp stored with coarser precision than the current clock
    // reading still compares as not earlier.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    click(localities.get(), "cmdNew");
    EXPECT_TRUE(editing());
    // A new row not yet saved has no minerals or pictures of its own, so both tabs stay hidden
    // until the first save, which the last check confirms.
    EXPECT_FALSE(localities->frame.tabSet->isTabVisible(TfrmFundorte::kStufariumTab));
    EXPECT_FALSE(localities->frame.tabSet->isTabVisible(TfrmFundorte::kBilderTab));
    EXPECT_TRUE(localities->lblKarte->text().isEmpty());
    click(localities.get(), "cmdSave");
    // A save without a name gives exactly one message and leaves the row in edit, and the count
    // shows that nothing reached the table.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Bitte geben Sie einen Namen für den Fundort ein.")});
    EXPECT_TRUE(editing()) << "a locality without a name is not stored";
    EXPECT_EQ(count("select count(*) from TFUNDORT"), 0);
    // A name of blanks only is refused the same way, so the list grows to two messages.
    type(localities.get(), "txtFO_FUNDORT", QStringLiteral("   "));
    click(localities.get(), "cmdSave");
    EXPECT_EQ(messages.shown.size(), 2) << "blanks are no name";
    // Cleared so that the check after the good save sees only messages that this save raised.
    messages.shown.clear();
    type(localities.get(), "txtFO_FUNDORT", QStringLiteral("Planggenstock"));
    click(localities.get(), "cmdSave");

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(editing());
    // With an empty table the first key handed out is 0.
    EXPECT_EQ(count("select count(*) from TFUNDORT where FO_KEY = 0 and FO_FUNDORT = 'Planggenstock'"), 1);
    EXPECT_GE(scalar("select MUTIERT_AM from TFUNDORT").toDateTime(), before);
    EXPECT_TRUE(localities->frame.tabSet->isTabVisible(TfrmFundorte::kStufariumTab));
}

// Typing into a field of a row already shown starts editing at once; while editing, the minerals
// panel is hidden and the grid is disabled, but the tab stays visible.
TEST_F(LocalitiesWindow, EditingHidesTheMineralsAndNewAppendsToASearchResult)
{
    insertLocality(0, QStringLiteral("Planggenstock"));
    insertLocality(1, QStringLiteral("Binntal"));
    // The result set holds only FO_KEY 1, so the later New appends to a one-row search result.
    localities->ShowWithSelect(QStringLiteral("select * from TFUNDORT WHERE FO_Key = 1"));
    type(localities.get(), "txtFO_REGION", QStringLiteral("Oberwallis"));
    EXPECT_TRUE(editing());
    EXPECT_TRUE(localities->pnlStufarium->isHidden());
    EXPECT_TRUE(localities->frame.tabSet->isTabVisible(TfrmFundorte::kStufariumTab));
    EXPECT_FALSE(localities->cxGrid1->isEnabled());
    click(localities.get(), "cmdSave");
    EXPECT_FALSE(localities->pnlStufarium->isHidden());

    // The new key follows the highest stored key (0 and 1 exist, so 2), and the saved row joins
    // the current set, giving two rows.
    click(localities.get(), "cmdNew");
    type(localities.get(), "txtFO_FUNDORT", QStringLiteral("Lengenbach"));
    click(localities.get(), "cmdSave");
    EXPECT_EQ(set().rowCount(), 2);
    EXPECT_EQ(scalar("select FO_FUNDORT from TFUNDORT where FO_KEY = 2").toString(), QStringLiteral("Lengenbach"));
}

TEST_F(LocalitiesWindow, MapSheetNameFollowsTheSavedSheet)
{
    // lblKarte shows the KARTENNAME of the TKARTE row whose KARTKEY equals the locality's
    // FO_KARTE.
    exec("insert into TKARTE (KARTKEY, KARTENNAME) values ('1231', 'Urseren')");
    exec("insert into TKARTE (KARTKEY, KARTENNAME) values ('1270', 'Binntal')");
    insertLocality(0, QStringLiteral("Planggenstock"), QStringLiteral("1231"));
    insertLocality(1, QStringLiteral("Unbekannt"), QStringLiteral("9999"));
    open();
    ASSERT_TRUE(set().locate("FO_KEY", 0));
    EXPECT_EQ(localities->lblKarte->text(), QStringLiteral("Urseren"));
    type(localities.get(), "txtFO_KARTE", QStringLiteral("1270"));
    // The label follows the stored sheet, so it changes only after the save.
    EXPECT_EQ(localities->lblKarte->text(), QStringLiteral("Urseren")) << "not while typing";
    click(localities.get(), "cmdSave");
    EXPECT_EQ(localities->lblKarte->text(), QStringLiteral("Binntal"));
    ASSERT_TRUE(set().locate("FO_KEY", 1));
    // Sheet 9999 has no TKARTE row, so the label is empty.
    EXPECT_TRUE(localities->lblKarte->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(localities.get(), "txtFO_KARTE")->maxLength(), 4);
}

// The box lists the 26 canton codes from AG to ZH, every one with an icon except FR.
TEST_F(LocalitiesWindow, CantonChoiceStoresTheCodeAndFribourgHasNoIcon)
{
    insertLocality(0, QStringLiteral("Gruyères"));
    open();
    QComboBox *canton = localities->comKanton;
    ASSERT_EQ(canton->count(), 26);
    EXPECT_EQ(canton->itemText(0), QStringLiteral("AG"));
    EXPECT_EQ(canton->itemText(25), QStringLiteral("ZH"));
    int withIcon = 0;
    for (int i = 0; i < canton->count(); ++i)
        withIcon += canton->itemIcon(i).isNull() ? 0 : 1;
    EXPECT_EQ(withIcon, 25);
    const int fr = canton->findText(QStringLiteral("FR"));
    EXPECT_TRUE(canton->itemIcon(fr).isNull());

    // Emitting activated acts like a pick by the user; it alone starts editing, and after the save
    // the box shows FR.
    emit canton->activated(fr);
    EXPECT_TRUE(editing());
    click(localities.get(), "cmdSave");
    EXPECT_EQ(scalar("select FO_KANTON from TFUNDORT").toString(), QStringLiteral("FR"));
    EXPECT_EQ(canton->currentText(), QStringLiteral("FR"));
}

// A height with letters is refused with a message naming the label; the row stays in edit,
// data.Saving is false again, and MUTIERT_AM stays null because nothing was stored.
TEST_F(LocalitiesWindow, LettersInTheHeightKeepTheEditPending)
{
    insertLocality(0, QStringLiteral("Planggenstock"));
    open();
    type(localities.get(), "txtFO_HOEHE", QStringLiteral("2600 m"));
    click(localities.get(), "cmdSave");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first(), QStringLiteral("Höhe: \"2600 m\" ist keine gültige ganze Zahl."));
    EXPECT_TRUE(editing());
    EXPECT_FALSE(data.Saving);
    EXPECT_TRUE(scalar("select MUTIERT_AM from TFUNDORT").isNull());
}

// Locality 3 has a mineral link, a picture link, a mark and a collection item; locality 2 has a
// link to the same mineral, which must survive the delete.
TEST_F(LocalitiesWindow, DeletingALocalityRemovesItsLinksAndMarkButNotTheMineralsOrPictures)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertLocality(2, QStringLiteral("Binntal"));
    insertLocality(3, QStringLiteral("Planggenstock"));
    for (const char *sql : {"insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (0, 3, 0)",
                            "insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (1, 2, 0)",
                            "insert into TPIC (PICKEY, PIC_NAME) values (0, 'Kluft')",
                            "insert into T_FO_PIC_LINK (ID, FO_KEY, PIC_KEY) values (0, 3, 0)",
                            "insert into T_MARK_FO (FO_KEY) values (3)",
                            "insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, MINKEY, FO_KEY) values (1, 1, 0, 3)"})
        exec(QString::fromLatin1(sql));
    // The rows above were written by plain SQL, so the lookups are reopened before the mark of row
    // 3 is checked.
    data.ReopenLookups();
    open();
    ASSERT_TRUE(set().locate("FO_KEY", 3));
    EXPECT_TRUE(localities->cxGrid1->isMarkedRow(set().currentRow()));

    // The reply is set before the click because the delete question is asked during it.
    messages.answer(true);
    click(localities.get(), "cmdDelete");
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Wollen Sie den ausgewählten Fundort wirklich löschen?")});
    EXPECT_EQ(count("select count(*) from TFUNDORT"), 1);
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK where FO_KEY = 3"), 0);
    EXPECT_EQ(count("select count(*) from T_FO_PIC_LINK"), 0);
    EXPECT_EQ(count("select count(*) from T_MARK_FO"), 0);
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 1);
    EXPECT_EQ(count("select count(*) from THAUPTMINERAL"), 1);
    EXPECT_EQ(count("select count(*) from TPIC"), 1);
    // A collection item that pointed at the deleted locality keeps its row, with FO_KEY set to -1.
    EXPECT_EQ(scalar("select FO_KEY from TSAMMLUNG_ITEM").toInt(), -1);

    click(localities.get(), "cmdNew");
    // After the delete the highest key left is 2, so the next new row takes 3 again; it must come
    // without the old mark and without minerals.
    EXPECT_EQ(set().value("FO_KEY").toInt(), 3);
    type(localities.get(), "txtFO_FUNDORT", QStringLiteral("Lengenbach"));
    click(localities.get(), "cmdSave");
    EXPECT_FALSE(localities->cxGrid1->isMarkedRow(set().currentRow()));
    EXPECT_EQ(localities->qryMineral.rowCount(), 0);
}

TEST_F(LocalitiesWindow, MineralsOfTheLocalityOpenInTheMineralsWindow)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertMineral(1, QStringLiteral("Anatas"));
    insertMineral(2, QStringLiteral("Calcit"));
    insertLocality(0, QStringLiteral("Planggenstock"));
    exec("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY, MINTEXT) values (0, 0, 0, 'Riesenkristalle')");
    exec("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (1, 0, 1)");
    open();
    // One list row per link to this locality, Anatas first; Calcit has no link and is not listed.
    ASSERT_EQ(localities->qryMineral.rowCount(), 2);
    EXPECT_EQ(localities->qryMineral.value(0, localities->qryMineral.fieldIndex("HMINNAME")).toString(), QStringLiteral("Anatas"));
    // Row 1 is the Quarz link, so the minerals window opens with that mineral only.
    localities->cxGridDBTableView1CellClick(1);
    EXPECT_TRUE(minerals->isVisible());
    // fetchAll loads the whole result, so rowCount counts every selected mineral.
    data.tStufarium.fetchAll();
    ASSERT_EQ(data.tStufarium.rowCount(), 1);
    EXPECT_EQ(data.tStufarium.value("HMINNAME").toString(), QStringLiteral("Quarz"));
}

// Calling ShowWithSelect while a change is pending leaves the window editing with the typed code
// in the current row, and saving then stores that code on FO_KEY 1.
TEST_F(LocalitiesWindow, AnOpenerLeavesAPendingEditAlone)
{
    insertLocality(0, QStringLiteral("Planggenstock"));
    insertLocality(1, QStringLiteral("Binntal"));
    open();
    type(localities.get(), "txtFO_CODE", QStringLiteral("PL-1"));
    localities->ShowWithSelect(QStringLiteral("select * from TFUNDORT WHERE FO_Key = 1"));
    EXPECT_TRUE(editing());
    EXPECT_EQ(set().value("FO_CODE").toString(), QStringLiteral("PL-1"));
    click(localities.get(), "cmdSave");
    EXPECT_EQ(scalar("select FO_CODE from TFUNDORT where FO_KEY = 1").toString(), QStringLiteral("PL-1"));
}

// Both close and btnEnd ask while editing: No keeps the window open, Yes closes it and drops the
// pending name in both the data set and the table.
TEST_F(LocalitiesWindow, ClosingInEditModeAsksAndYesCancels)
{
    insertLocality(0, QStringLiteral("Planggenstock"));
    open();
    type(localities.get(), "txtFO_FUNDORT", QStringLiteral("Planggenstock, Guttannen"));
    messages.answer(false);
    localities->close();
    EXPECT_TRUE(localities->isVisible());
    messages.answer(true);
    click(localities.get(), "btnEnd");
    EXPECT_FALSE(localities->isVisible());
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_EQ(set().value("FO_FUNDORT").toString(), QStringLiteral("Planggenstock"));
    EXPECT_EQ(scalar("select FO_FUNDORT from TFUNDORT").toString(), QStringLiteral("Planggenstock"));
}

// Destroys the window while it is shown on the minerals tab; the test passes when the teardown
// runs through.
TEST_F(LocalitiesWindow, GoesAwayWhileShownWithItsMinerals)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertLocality(0, QStringLiteral("Planggenstock"));
    exec("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY, MINTEXT) values (0, 0, 0, 'Rauchquarz')");
    open();
    localities->frame.showPage(TfrmFundorte::kStufariumTab);
    localities->show();
    ASSERT_EQ(localities->qryMineral.rowCount(), 1);
    // Hiding measures the rows of the minerals list, which must still have its query then.
    localities.reset();
}

} // namespace
