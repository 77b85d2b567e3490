/*
 * Tests linking minerals to a locality from the localities window. The fixture adds three minerals
 * and two localities, shows all localities and makes locality key 0 current. The helpers then
 * drive the modal mineral picker or insert link rows straight into T_FO_MIN_LINK, and read back
 * the names the window lists. Each picker handler is registered with whenModal before the button
 * click that opens the dialog. The tests cover link ID assignment, dismissing the picker, an empty
 * picker, a missing locality, removing one of two duplicate links, and storing or clearing a
 * link's description.
 */
#include "parts/PickDialog.h"
#include "tests/catalogue/DialogFixture.h"

namespace {

// Expected message when cmdDeleteMin or cmdChangeDesc is clicked on a locality with no linked
// minerals; test 128 expects it once per button.
const QString kNoMinerals = QStringLiteral("Diesem Fundort sind keine Stufarium zugewiesen.");
const QString kRemoveQuestion = QStringLiteral("Wollen Sie das ausgewählte Mineral wirklich löschen?");

class MineralLinks : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The keys are inserted out of name order, and the picker lists by name: row 0 is Anatas
        // (3), row 1 Quarz (5), row 2 Titanit (8), as tests 58 and 106 assert.
        insertMineral(5, QStringLiteral("Quarz"));
        insertMineral(3, QStringLiteral("Anatas"));
        insertMineral(8, QStringLiteral("Titanit"));
        insertLocality(0, QStringLiteral("Planggenstock"));
        insertLocality(1, QStringLiteral("Binntal"));
        localities->ShowWithSelect(kSelectAllLocalities);
        // Makes locality 0 the current record, so cmdAddMin links to FO_KEY 0.
        ASSERT_TRUE(data.tFundort.locate(QStringLiteral("FO_KEY"), 0));
    }

    // "Mineral zu Fundort hinzufügen", confirming the row of the picker's list given.
    void addMineral(int pickerRow)
    {
        // The picker runs modally and blocks inside the click, so its handler must be queued
        // before cmdAddMin is clicked.
        whenModal([this, pickerRow](QDialog &) {
            mineralSelect->qryMineral.setCurrentRow(pickerRow);
            mineralSelect->cmdOK->click();
        });
        click(localities.get(), "cmdAddMin");
    }
    void link(int id, int mineral, int locality, const QString &text = {})
    {
        data.qryIB.setSql(QStringLiteral("insert into T_FO_MIN_LINK (ID, MIN_KEY, FO_KEY, MINTEXT) values (:i, :m, :f, :t)"));
        data.qryIB.setParam(QStringLiteral("i"), id);
        data.qryIB.setParam(QStringLiteral("m"), mineral);
        data.qryIB.setParam(QStringLiteral("f"), locality);
        // An empty text is written as NULL, so the default argument creates a link with no
        // description.
        data.qryIB.setParam(QStringLiteral("t"), text.isEmpty() ? QVariant() : QVariant(text));
        data.qryIB.execute();
        data.Commit();
    }
    void showLocality(int key)
    {
        ASSERT_TRUE(data.tFundort.locate(QStringLiteral("FO_KEY"), key));
    }
    QStringList listedMinerals()
    {
        QStringList names;
        // Fetches every row first, so rowCount covers the whole list and not only the rows fetched
        // so far.
        localities->qryMineral.fetchAll();
        for (int row = 0; row < localities->qryMineral.rowCount(); ++row)
            names << localities->qryMineral.value(row, localities->qryMineral.fieldIndex(QStringLiteral("HMINNAME"))).toString();
        return names;
    }
    // ID of the link row that is current in the window's mineral list, used to check which link a
    // delete or save touched.
    QVariant currentLink() { return localities->qryMineral.value(QStringLiteral("ID")); }
};

TEST_F(MineralLinks, FirstLinkGetsIdZeroAndUnmovedPickerAddsTheFirstMineralByName)
{
    addMineral(0);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    // The first link gets ID 0, FO_KEY 0 and MIN_KEY 3 (picker row 0 = Anatas), with no text and
    // no date.
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK where ID = 0 and MIN_KEY = 3 and FO_KEY = 0 and MINTEXT is null "
                    "and DATUM is null"),
              1);
    EXPECT_EQ(listedMinerals(), QStringList{QStringLiteral("Anatas")});

    addMineral(2);
    // With one link of ID 0, the next ID is 0 + 1 = 1; picker row 2 is Titanit, key 8.
    EXPECT_EQ(scalar("select MIN_KEY from T_FO_MIN_LINK where ID = 1").toInt(), 8) << "the next ID is the highest plus 1";
    EXPECT_EQ(listedMinerals(), (QStringList{QStringLiteral("Anatas"), QStringLiteral("Titanit")}));
}

TEST_F(MineralLinks, CancellingOrClosingThePickerAddsNothing)
{
    // Two ways of dismissing the picker: its Cancel button, and closing the dialog window itself.
    const std::function<void(QDialog &)> ways[] = {
        [this](QDialog &) { mineralSelect->cmdCancel->click(); },
        [](QDialog &dialog) { dialog.close(); },
    };
    for (const auto &way : ways) {
        whenModal(way);
        click(localities.get(), "cmdAddMin");
    }
    // A count of 2 proves the picker really opened both times, so the empty table is not due to
    // the picker never opening.
    EXPECT_EQ(modalsShown, 2);
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 0);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MineralLinks, EmptyMineralListConfirmsNothing)
{
    // With no minerals, the picker has no row to confirm; OK shows a message and keeps the dialog
    // open.
    exec("delete from THAUPTMINERAL");
    whenModal([this](QDialog &) { mineralSelect->cmdOK->click(); });
    click(localities.get(), "cmdAddMin");
    EXPECT_TRUE(stayedOpen) << "the picker waits for a row";
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Kein Mineral ausgewählt.")});
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 0);
}

TEST_F(MineralLinks, WithoutACurrentLocalityNothingIsAdded)
{
    // A select that matches no locality leaves no current record, so cmdAddMin only warns and
    // opens no picker.
    localities->ShowWithSelect(QStringLiteral("select * from TFUNDORT where FO_FUNDORT = 'gibt es nicht'"));
    EXPECT_FALSE(opensDialog([this] { click(localities.get(), "cmdAddMin"); }));
    EXPECT_EQ(messages.shown,
              QStringList{QStringLiteral("Es ist kein Fundort ausgewählt, dem ein Mineral hinzugefügt werden kann.")});
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 0);
}

TEST_F(MineralLinks, SameMineralTwiceIsListedTwiceAndRemovingOneLeavesTheOther)
{
    addMineral(1);
    addMineral(1);
    EXPECT_EQ(listedMinerals(), (QStringList{QStringLiteral("Quarz"), QStringLiteral("Quarz")}));

    // Queues "Nein" as the answer to the next question.
    messages.answer(false);
    click(localities.get(), "cmdDeleteMin");
    EXPECT_EQ(messages.questions, QStringList{kRemoveQuestion});
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 2) << "Nein removes nothing";

    // Selects the second of the two identical Quarz rows and records its ID, so the check can tell
    // which of the two links was removed.
    localities->qryMineral.setCurrentRow(1);
    const int removed = currentLink().toInt();
    messages.answer(true);
    click(localities.get(), "cmdDeleteMin");
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_FO_MIN_LINK where ID = %1").arg(removed)), 0)
        << "the current link goes, not the other one";
    EXPECT_EQ(listedMinerals(), QStringList{QStringLiteral("Quarz")});
    EXPECT_EQ(count("select count(*) from THAUPTMINERAL where MINKEY = 5"), 1) << "the mineral stays";
}

TEST_F(MineralLinks, LocalityWithoutMineralsSaysSoAndOpensNoDialog)
{
    // The link belongs to locality 1 while locality 0 is current, so locality 0 has no minerals.
    link(0, 5, 1);
    for (const char *button : {"cmdDeleteMin", "cmdChangeDesc"})
        EXPECT_FALSE(opensDialog([&] { click(localities.get(), button); })) << button;
    EXPECT_EQ(messages.shown, (QStringList{kNoMinerals, kNoMinerals}));
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK"), 1) << "another locality's link stays";
}

TEST_F(MineralLinks, ChangedDescriptionIsStoredWithoutLimitAndTheLinkStaysCurrent)
{
    link(4, 3, 0);
    link(7, 5, 0, QStringLiteral("bis 2 cm"));
    link(9, 8, 0);
    // Moving to locality 1 and back to 0 reloads the mineral list, so the links inserted directly
    // appear in it.
    showLocality(1);
    showLocality(0);
    ASSERT_TRUE(localities->qryMineral.locate(QStringLiteral("ID"), 7));
    // A memo has no limit: far beyond the 255 characters of a picture link.
    const QString text = QStringLiteral("Rauchquarz mit 'Chlorit', ") + QString(2000, QLatin1Char('x'));
    QString shown;
    // The handler records the text the dialog opened with before replacing it, to check that the
    // stored description is shown.
    whenModal([&](QDialog &) {
        shown = changeDescr->txtDescr->toPlainText();
        changeDescr->txtDescr->setPlainText(text);
        changeDescr->cmdSave->click();
    });
    click(localities.get(), "cmdChangeDesc");
    EXPECT_EQ(shown, QStringLiteral("bis 2 cm"));
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(scalar("select MINTEXT from T_FO_MIN_LINK where ID = 7").toString(), text);
    // After saving, the same link (ID 7) is still current and its new text shows in the list.
    EXPECT_EQ(currentLink().toInt(), 7);
    EXPECT_EQ(localities->qryMineral.value(QStringLiteral("MINTEXT")).toString(), text);

    whenModal([this](QDialog &) {
        changeDescr->txtDescr->setPlainText(QStringLiteral("verworfen"));
        changeDescr->cmdCancel->click();
    });
    click(localities.get(), "cmdChangeDesc");
    EXPECT_EQ(scalar("select MINTEXT from T_FO_MIN_LINK where ID = 7").toString(), text) << "cancelled";

    whenModal([this](QDialog &) {
        changeDescr->txtDescr->clear();
        changeDescr->cmdSave->click();
    });
    click(localities.get(), "cmdChangeDesc");
    // Saving a cleared text stores NULL, not an empty string.
    EXPECT_TRUE(scalar("select MINTEXT from T_FO_MIN_LINK where ID = 7").isNull()) << "an empty description is none";
    EXPECT_EQ(currentLink().toInt(), 7);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

} // namespace
