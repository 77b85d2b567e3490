/*
 * Tests the minerals window, which edits data.tStufarium over THAUPTMINERAL. The fixture opens the
 * window with all minerals and gives short access to its data set and edit state. Typing into an
 * editor puts the window into edit mode: the grid is disabled, New and Delete are hidden, and the
 * first tab is shown. Saving validates the input and leaves edit mode only when the save succeeds.
 * The tests also cover new-key assignment, cancelling, field length limits, the close question,
 * cascading delete and key reuse, SIEHE lookup, locality double-click, the report picker, and the
 * current row after a delete.
 */
#include "parts/MaintenanceFrame.h"
#include "platform/ui/TabStrip.h"
#include "tests/catalogue/CatalogueFixture.h"

#include "parts/WindowParts.h"

#include <QComboBox>
#include <QStackedWidget>

namespace {

class MineralsWindow : public CatalogueFixture {
protected:
    // Reloads the window with every mineral; tests call it again to re-read rows changed directly
    // in the database.
    void open() { minerals->ShowWithSelect(kSelectAllMinerals); }
    fb::DataSet &set() { return data.tStufarium; }
    bool editing() { return minerals->IsEditing(); }
};

TEST_F(MineralsWindow, NewMineralsGetKeysZeroAndOneAndNeedAName)
{
    open();
    click(minerals.get(), "cmdNew");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(minerals->cmdOptik->isHidden());
    EXPECT_FALSE(minerals->frame.tabSet->isTabVisible(TfrmStufarium::kBilderTab));
    click(minerals.get(), "cmdSave");
    // Saving without a name only shows this message: edit mode stays on and no row is written.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Bitte geben Sie einen Namen für das Mineral ein.")});
    EXPECT_TRUE(editing()) << "a mineral without a name is not stored";
    EXPECT_EQ(count("select count(*) from THAUPTMINERAL"), 0);
    messages.shown.clear();
    type(minerals.get(), "txtHMINNAME", QStringLiteral("Anatas"));
    click(minerals.get(), "cmdSave");
    EXPECT_FALSE(editing());
    EXPECT_FALSE(minerals->cmdOptik->isHidden());

    click(minerals.get(), "cmdNew");
    type(minerals.get(), "txtHMINNAME", QStringLiteral("Pyrit"));
    // A comma decimal is accepted; "6,5" is stored as 6.5.
    type(minerals.get(), "txtHAERTE", QStringLiteral("6,5"));
    click(minerals.get(), "cmdSave");

    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    // New keys are the highest existing key plus one, starting at 0 on an empty table: Anatas gets
    // 0 and Pyrit 1.
    EXPECT_EQ(scalar("select HMINNAME from THAUPTMINERAL where MINKEY = 0").toString(), QStringLiteral("Anatas"));
    EXPECT_EQ(scalar("select HMINNAME from THAUPTMINERAL where MINKEY = 1").toString(), QStringLiteral("Pyrit"));
    EXPECT_DOUBLE_EQ(scalar("select HAERTE from THAUPTMINERAL where MINKEY = 1").toDouble(), 6.5);
    // The new row stays in the list until the next reload.
    EXPECT_EQ(set().rowCount(), 2);
}

TEST_F(MineralsWindow, TypingIntoAnEditorSwitchesToEditModeAndBringsTheFirstPageForward)
{
    insertMineral(0, QStringLiteral("Quarz"));
    open();
    // Starting on the pictures tab shows that typing brings tab 0 and page 0 forward.
    minerals->frame.tabSet->setCurrentIndex(TfrmStufarium::kBilderTab);
    type(minerals.get(), "txtFARBE", QStringLiteral("farblos"));

    EXPECT_TRUE(editing());
    EXPECT_EQ(set().state(), fb::DataSet::State::Edit);
    EXPECT_FALSE(minerals->cxGrid1->isEnabled());
    EXPECT_FALSE(minerals->cmdNew->isVisibleTo(minerals.get()));
    EXPECT_FALSE(minerals->cmdDelete->isVisibleTo(minerals.get()));
    EXPECT_EQ(minerals->frame.tabSet->currentIndex(), 0);
    EXPECT_EQ(minerals->frame.cxPageControl1->currentIndex(), 0);
    EXPECT_FALSE(minerals->frame.tabSet->isTabVisible(TfrmStufarium::kFundortTab));
    EXPECT_FALSE(minerals->cmdOptik->isHidden());

    click(minerals.get(), "cmdSave");
    EXPECT_EQ(scalar("select FARBE from THAUPTMINERAL where MINKEY = 0").toString(), QStringLiteral("farblos"));
    EXPECT_TRUE(minerals->cxGrid1->isEnabled());
    EXPECT_TRUE(minerals->frame.tabSet->isTabVisible(TfrmStufarium::kFundortTab));
}

TEST_F(MineralsWindow, WhileSavingAnEditDoesNotSwitchToEditMode)
{
    insertMineral(0, QStringLiteral("Quarz"));
    open();
    // While data.Saving is set, putting the data set into edit does not switch the window to edit
    // mode; the edit is cancelled and the flag cleared again afterwards.
    data.Saving = true;
    set().edit();
    EXPECT_FALSE(editing());
    set().cancel();
    data.Saving = false;
}

TEST_F(MineralsWindow, CancelDiscardsTheEditAndEmptyTextIsStoredAsNull)
{
    insertMineral(0, QStringLiteral("Quarz"));
    open();
    type(minerals.get(), "txtHMINNAME", QStringLiteral("Bergkristall"));
    click(minerals.get(), "cmdCancel");
    EXPECT_FALSE(editing());
    EXPECT_EQ(set().value("HMINNAME").toString(), QStringLiteral("Quarz"));
    EXPECT_EQ(child<QLineEdit>(minerals.get(), "txtHMINNAME")->text(), QStringLiteral("Quarz"));

    exec("update THAUPTMINERAL set FARBE = 'farblos' where MINKEY = 0");
    open();
    type(minerals.get(), "txtFARBE", QStringLiteral("x"));
    // Typing "x" and then Backspace leaves the field empty, and the save stores NULL instead of an
    // empty string.
    QTest::keyClick(child<QLineEdit>(minerals.get(), "txtFARBE"), Qt::Key_Backspace);
    click(minerals.get(), "cmdSave");
    EXPECT_TRUE(scalar("select FARBE from THAUPTMINERAL where MINKEY = 0").isNull());
}

TEST_F(MineralsWindow, BadInputIsNamedByItsLabelAndTheEditStaysPending)
{
    insertMineral(0, QStringLiteral("Quarz"));
    open();
    // A non-numeric hardness fails the save: the message names the field by its label "Härte", the
    // data set keeps the typed text, Saving is false again, the grid stays disabled and the
    // database is unchanged.
    type(minerals.get(), "txtHAERTE", QStringLiteral("sieben"));
    click(minerals.get(), "cmdSave");

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first(), QStringLiteral("Härte von: \"sieben\" ist keine gültige Zahl."));
    EXPECT_TRUE(editing());
    EXPECT_FALSE(data.Saving);
    EXPECT_FALSE(minerals->cxGrid1->isEnabled());
    EXPECT_EQ(set().value("HAERTE").toString(), QStringLiteral("sieben"));
    EXPECT_TRUE(scalar("select HAERTE from THAUPTMINERAL").isNull());

    type(minerals.get(), "txtHAERTE", QStringLiteral("7"));
    click(minerals.get(), "cmdSave");
    EXPECT_FALSE(editing());
    EXPECT_DOUBLE_EQ(scalar("select HAERTE from THAUPTMINERAL").toDouble(), 7.0);
}

TEST_F(MineralsWindow, TextEditorsTakeNoMoreThanTheirColumnHolds)
{
    insertMineral(0, QStringLiteral("Quarz"));
    open();
    // The line edits' length limits match their columns: 3 characters for SELTENHEIT and 50 for
    // IMA_STATUS.
    EXPECT_EQ(child<QLineEdit>(minerals.get(), "txtSELTENHEIT")->maxLength(), 3);
    EXPECT_EQ(child<QLineEdit>(minerals.get(), "txtIMA_STATUS")->maxLength(), 50);
    // A memo over a text column can still exceed it: the save names the field and keeps the edit.
    type(minerals.get(), "memSTRUNZ_ABTEILUNG", QString(101, QLatin1Char('a')));
    click(minerals.get(), "cmdSave");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("Strunz Abteilung: Der Text"))) << messages.shown.first().toStdString();
    EXPECT_TRUE(editing());
}

TEST_F(MineralsWindow, ClosingAsksOnlyInEditMode)
{
    insertMineral(0, QStringLiteral("Quarz"));
    open();
    ASSERT_TRUE(minerals->isVisible());
    type(minerals.get(), "txtFARBE", QStringLiteral("violett"));

    // Declining the close question keeps the window open and the pending edit intact.
    messages.answer(false);
    click(minerals.get(), "btnEnd");
    EXPECT_EQ(messages.questions, QStringList{engine.CloseQuestion});
    EXPECT_TRUE(minerals->isVisible());
    EXPECT_TRUE(editing());
    EXPECT_EQ(set().value("FARBE").toString(), QStringLiteral("violett"));

    messages.answer(true);
    // Confirming discards the edit, so FARBE stays NULL in both the data set and the database.
    minerals->close();
    EXPECT_FALSE(minerals->isVisible());
    EXPECT_FALSE(editing());
    EXPECT_TRUE(set().value("FARBE").isNull());
    EXPECT_TRUE(scalar("select FARBE from THAUPTMINERAL").isNull());

    // Closing without an edit asks nothing: the question count stays at the two asked above.
    open();
    minerals->close();
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_FALSE(minerals->isVisible());
}

TEST_F(MineralsWindow, DeletingAMineralTakesItsRowsAlongSoItsKeyPassesOnClean)
{
    insertMineral(4, QStringLiteral("Calcit"));
    insertMineral(5, QStringLiteral("Quarz"));
    insertLocality(0, QStringLiteral("Planggenstock"));
    // Adds rows for mineral 5 in every dependent table, plus one mark row and one link for mineral
    // 4 that must survive the delete.
    for (const char *sql : {"insert into T_OPTIK_MIN (MINKEY) values (5)", "insert into T_LOESLICHKEIT_MIN (MINKEY) values (5)",
                            "insert into T_MARK_MIN (MINKEY) values (5)", "insert into T_MARK_MIN (MINKEY) values (4)",
                            "insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (0, 0, 5)",
                            "insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (1, 0, 4)",
                            "insert into TPIC (PICKEY, PIC_NAME) values (0, 'Quarzstufe')",
                            "insert into T_MIN_PIC_LINK (ID, MIN_KEY, PIC_KEY) values (0, 5, 0)",
                            "insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, MINKEY, FO_KEY) values (1, 1, 5, 0)"})
        exec(QString::fromLatin1(sql));
    // Reloads the lookup data sets so the window sees the rows inserted directly.
    data.ReopenLookups();
    open();
    ASSERT_TRUE(set().locate("MINKEY", 5));

    // Answering "Nein" deletes nothing.
    messages.answer(false);
    click(minerals.get(), "cmdDelete");
    EXPECT_EQ(count("select count(*) from THAUPTMINERAL"), 2);

    messages.answer(true);
    click(minerals.get(), "cmdDelete");
    EXPECT_EQ(messages.questions.last(), QStringLiteral("Wollen Sie das ausgewählte Mineral wirklich löschen?"));
    EXPECT_TRUE(messages.shown.size() == 2) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(count("select count(*) from THAUPTMINERAL"), 1);
    for (const char *sql : {"select count(*) from T_OPTIK_MIN", "select count(*) from T_LOESLICHKEIT_MIN",
                            "select count(*) from T_MARK_MIN where MINKEY = 5", "select count(*) from T_FO_MIN_LINK where MIN_KEY = 5",
                            "select count(*) from T_MIN_PIC_LINK"})
        EXPECT_EQ(count(QString::fromLatin1(sql)), 0) << sql;
    // Others' rows, the locality and the picture themselves stay.
    EXPECT_EQ(count("select count(*) from T_MARK_MIN where MINKEY = 4"), 1);
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 1);
    EXPECT_EQ(count("select count(*) from TPIC"), 1);
    // The collection item stays, but its MINKEY is set to -1 while its FO_KEY is kept.
    EXPECT_EQ(scalar("select MINKEY from TSAMMLUNG_ITEM").toInt(), -1);
    EXPECT_EQ(scalar("select FO_KEY from TSAMMLUNG_ITEM").toInt(), 0);

    // The next new mineral receives the deleted key and inherits nothing.
    click(minerals.get(), "cmdNew");
    // After the delete, the highest key left is 4, so the new mineral gets 4 + 1 = 5, the deleted
    // key.
    EXPECT_EQ(set().value("MINKEY").toInt(), 5);
    type(minerals.get(), "txtHMINNAME", QStringLiteral("Rutil"));
    click(minerals.get(), "cmdSave");
    // The reused key inherits no grid mark, localities or pictures from the deleted mineral.
    EXPECT_FALSE(minerals->cxGrid1->isMarkedRow(set().currentRow()));
    EXPECT_EQ(minerals->qryFundort.rowCount(), 0);
    EXPECT_EQ(minerals->qryBilder.rowCount(), 0);
}

TEST_F(MineralsWindow, SieheFindsWholeNamesIgnoringCase)
{
    // The third argument is the mineral's SIEHE name, which lblSieheClick looks up among the
    // mineral names.
    insertMineral(0, QStringLiteral("Bergkristall"), QStringLiteral("quarz"));
    insertMineral(1, QStringLiteral("Quarz"));
    insertMineral(2, QStringLiteral("Rauchquarz"), QStringLiteral("Quar"));
    insertMineral(3, QStringLiteral("Amethyst"), QStringLiteral("%quarz"));
    insertMineral(4, QStringLiteral("Calcit"));
    struct Case {
        int key;
        int rowsAfter;
        QString message;
    };
    // With five minerals, a match narrows the list to the matching rows; a miss shows a message
    // and keeps all five rows.
    const Case cases[] = {
        {0, 1, {}},                                             // other case, whole name
        {2, 5, QStringLiteral("Mineral Quar nicht gefunden.")}, // a beginning is not enough
        {3, 2, {}},                                             // a percent sign is a wildcard
        {4, 5, {}},                                             // empty SIEHE: nothing happens
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        open();
        ASSERT_TRUE(set().locate("MINKEY", c.key));
        minerals->lblSieheClick();
        set().fetchAll();
        // The key is streamed with each failure to show which case failed.
        EXPECT_EQ(set().rowCount(), c.rowsAfter) << c.key;
        EXPECT_EQ(messages.shown.join(QString()), c.message) << c.key;
    }
    open();
    ASSERT_TRUE(set().locate("MINKEY", 0));
    // The SIEHE icon is visible for a mineral that has a SIEHE name.
    EXPECT_TRUE(minerals->imgSiehe->isVisibleTo(minerals.get()));
    type(minerals.get(), "txtFARBE", QStringLiteral("klar"));
    minerals->lblSieheClick();
    // In edit mode the SIEHE click does not filter, so all 5 rows stay.
    EXPECT_EQ(set().rowCount(), 5) << "ignored while editing";
}

TEST_F(MineralsWindow, DoubleClickOnALocalityShowsItAlone)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertLocality(0, QStringLiteral("Planggenstock"));
    insertLocality(1, QStringLiteral("Göscheneralp"));
    exec("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (0, 1, 0)");
    open();
    ASSERT_EQ(minerals->qryFundort.rowCount(), 1);
    // Clicking the only linked locality opens the localities window showing just that locality.
    minerals->cxGridDBTableView1CellClick(0);
    EXPECT_TRUE(localities->isVisible());
    data.tFundort.fetchAll();
    ASSERT_EQ(data.tFundort.rowCount(), 1);
    EXPECT_EQ(data.tFundort.value("FO_FUNDORT").toString(), QStringLiteral("Göscheneralp"));
}

TEST_F(MineralsWindow, ReportPickerListsReportsForMinerals)
{
    // Only reports with VIS_IN_STUFARIUM = 1 belong in this window's picker; report 2 must be left
    // out.
    exec("insert into TREPORT (REPORTID, REPORTNAME, VIS_IN_STUFARIUM) values (1, 'Mineralliste', 1)");
    exec("insert into TREPORT (REPORTID, REPORTNAME, VIS_IN_STUFARIUM) values (2, 'Fundortliste', 0)");
    // Reloads the report lists so the combo box picks up the reports inserted above.
    data.OpenReportLists();
    auto *picker = child<QComboBox>(minerals.get(), "comBericht");
    ASSERT_EQ(picker->count(), 1);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Mineralliste"));
    EXPECT_TRUE(child<QPushButton>(minerals.get(), "btnMinShow")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(minerals.get(), "btnMinPdf")->isEnabled());
}

} // namespace

namespace {

TEST_F(MineralsWindow, AfterADeleteTheRowThatFollowedIsCurrentInListAndDataset)
{
    const char *names[] = {"Galenit", "Grüner Testit", "Halit", "Hatchit"};
    for (int key = 0; key < 4; ++key)
        insertMineral(key, QString::fromUtf8(names[key]));
    open();
    minerals->show();
    ASSERT_TRUE(set().locate("MINKEY", 1));
    messages.answer(true);
    click(minerals.get(), "cmdDelete");
    EXPECT_EQ(set().value("HMINNAME").toString(), QStringLiteral("Halit"));
    // The grid's current row maps to the data set's current row, so the list and the data set
    // agree on Halit.
    EXPECT_EQ(minerals->cxGrid1->dataSetRow(minerals->cxGrid1->currentIndex().row()), set().currentRow());
}

} // namespace
