#include "tests/addresses/AddressFixture.h"

#include "parts/MarkList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "platform/ui/TabStrip.h"

namespace {

class AddressBook : public AddressFixture {
protected:
    void search(AddressField field, const QString &text)
    {
        book->comSuchenNach->setCurrentIndex(static_cast<int>(field));
        book->txtSuche->setText(text);
        QTest::keyClick(book->txtSuche, Qt::Key_Return);
    }
};

TEST_F(AddressBook, TheFirstAddressesGetTheKeys0And1AndAreActiveNaturalPersons)
{
    openBook();
    for (const QString &name : {QStringLiteral("Gerber"), QStringLiteral("Amstutz")}) {
        click(book.get(), "cmdNew");
        EXPECT_TRUE(book->IsEditing());
        EXPECT_FALSE(book->frame.tabSet->isTabVisible(TfrmAdressverwaltung::kGruppenTab));
        type(book.get(), "txtNACHNAME", name);
        click(book.get(), "cmdSave");
        EXPECT_FALSE(book->IsEditing());
    }
    EXPECT_EQ(scalar("select NACHNAME from ADRESSEN where ADRESSNUMMER = 0").toString(), QStringLiteral("Gerber"));
    EXPECT_EQ(scalar("select NACHNAME from ADRESSEN where ADRESSNUMMER = 1").toString(), QStringLiteral("Amstutz"));
    EXPECT_EQ(count("select count(*) from ADRESSEN where ADRESSE_IST_AKTIV = 1 and NATPERS = 0 and IST_GESPERRT = 0 "
                    "and IST_ANFRAGE = 0 and EROEFFNET_DURCH = 'anna' and EROEFFNET_AM = CURRENT_DATE"),
              2);
    // An address without any name is stored as well.
    click(book.get(), "cmdNew");
    click(book.get(), "cmdSave");
    EXPECT_EQ(count("select count(*) from ADRESSEN where ADRESSNUMMER = 2 and NACHNAME is null"), 1);
}

TEST_F(AddressBook, TheListShowsNachnameDescendingAndJpAsACheckBox)
{
    insertAddress(0, QStringLiteral("Amstutz"));
    insertAddress(1, QStringLiteral("Zurbriggen"), QStringLiteral("Beat"));
    insertAddress(2, QStringLiteral("Zurbriggen"), QStringLiteral("Anna"));
    openBook();
    EXPECT_EQ(listedKeys(), (QList<int>{2, 1, 0}));
    QAbstractItemModel *model = book->cxGrid1->model();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions.append(model->headerData(c, Qt::Horizontal).toString());
    EXPECT_EQ(captions, (QStringList{"Ad. Nr.", "Nachname", "Vorname", "Ort", "JP", "M"}));
    EXPECT_NE(book->cxGrid1->itemDelegateForColumn(4), book->cxGrid1->itemDelegate());
}

struct SearchCase {
    AddressField field;
    const char *text;
    QList<int> keys;  // ascending
};

TEST_F(AddressBook, TheSearchFindsWhatTheCollectorTyped)
{
    insertAddress(0, QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("Bern"));
    insertAddress(1, QStringLiteral("MÜLLER"), QStringLiteral("Anna"), QStringLiteral("Brig"));
    insertAddress(2, QStringLiteral("Müllerstein"), QStringLiteral("Paul"), QStringLiteral("Chur"));
    insertAddress(3, QStringLiteral("Mueller"), QStringLiteral("Urs"), QStringLiteral("Bern"));
    insertAddress(4, QStringLiteral("Meier"), QStringLiteral("Ida"), QStringLiteral("Sion"));
    insertAddress(5, QStringLiteral("Maier"), QStringLiteral("Ida"), QStringLiteral("Thun"));
    insertAddress(6, QStringLiteral("Ma_er"), QStringLiteral("Ivo"), QStringLiteral("Thun"));
    insertAddress(7, QStringLiteral("Gut%"), QStringLiteral("Max"), QStringLiteral("Bern"));
    insertAddress(8, QStringLiteral("Gutknecht"), QStringLiteral("Max"), QStringLiteral("Bernex"));
    const SearchCase cases[] = {
        {AddressField::Nachname, "mül*", {0, 1, 2}},
        {AddressField::Nachname, "MÜLLER", {0, 1}},
        {AddressField::Nachname, "müller", {0, 1}},
        {AddressField::Nachname, "M?ier", {4, 5}},
        {AddressField::Nachname, "Ma_er", {6}},
        {AddressField::Nachname, "Gut%", {7}},
        {AddressField::Nachname, "Gut*", {7, 8}},
        {AddressField::Nachname, "Müll", {}},
        {AddressField::Vorname, "ida", {4, 5}},
        {AddressField::Ort, "bern", {0, 3, 7}},
        {AddressField::Ort, "*bern*", {0, 3, 7, 8}},
        {AddressField::Adressnummer, "3", {3}},
        {AddressField::Adressnummer, " 7 ", {7}},
    };
    openBook();
    for (const SearchCase &c : cases) {
        search(c.field, QString::fromUtf8(c.text));
        QList<int> keys = listedKeys();
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys) << AddressData::caption(c.field).toStdString() << " " << c.text;
        EXPECT_TRUE(messages.shown.isEmpty()) << c.text;
    }
    EXPECT_TRUE(book->pnlFilter->isVisible());
    EXPECT_EQ(book->lblFilter->text(), QStringLiteral("Adressnummer = 7"));
}

TEST_F(AddressBook, ANumberSearchWithoutAWholeNumberLeavesTheListAsItWas)
{
    insertAddress(0, QStringLiteral("Gerber"));
    insertAddress(1, QStringLiteral("Amstutz"));
    openBook();
    for (const char *text : {"abc", "1.5", "1*"}) {
        messages.shown.clear();
        search(AddressField::Adressnummer, QString::fromUtf8(text));
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Die Adressnummer muss eine ganze Zahl sein.")}) << text;
        EXPECT_EQ(listedKeys(), (QList<int>{0, 1}));
    }
    // An empty text searches nothing.
    messages.shown.clear();
    search(AddressField::Nachname, QString());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(book->pnlFilter->isVisible());
}

TEST_F(AddressBook, TheFilterBarSwitchesTheSearchOffAndClearsIt)
{
    insertAddress(0, QStringLiteral("Gerber"));
    insertAddress(1, QStringLiteral("Amstutz"));
    openBook();
    search(AddressField::Nachname, QStringLiteral("ger*"));
    EXPECT_EQ(listedKeys(), QList<int>{0});
    EXPECT_EQ(book->lblFilter->text(), QStringLiteral("Nachname wie „ger*“"));
    book->chkFilter->click();
    EXPECT_EQ(listedKeys(), (QList<int>{0, 1}));
    EXPECT_TRUE(book->pnlFilter->isVisible());
    book->chkFilter->click();
    EXPECT_EQ(listedKeys(), QList<int>{0});
    click(book.get(), "cmdFilterClear");
    EXPECT_EQ(listedKeys(), (QList<int>{0, 1}));
    EXPECT_FALSE(book->pnlFilter->isVisible());
}

TEST_F(AddressBook, AnAddressOpenedFromAnItemIsTheOnlyRowUntilOpenedFromTheMainWindow)
{
    for (int key = 0; key < 3; ++key)
        insertAddress(key, QStringLiteral("Name %1").arg(key));
    navigator::open(FormId::Adressverwaltung, AddressData::withKey(1));
    EXPECT_EQ(listedKeys(), QList<int>{1});
    EXPECT_TRUE(book->isVisible());
    // Searching narrows that one row, it does not reach the others.
    search(AddressField::Nachname, QStringLiteral("Name*"));
    EXPECT_EQ(listedKeys(), QList<int>{1});
    openBook();
    EXPECT_EQ(listedKeys(), (QList<int>{2, 1, 0}));
    EXPECT_FALSE(book->pnlFilter->isVisible());
}

TEST_F(AddressBook, AnInactiveAddressIsReactivatedAndThenEditedLikeAnyOther)
{
    insertAddress(0, QStringLiteral("Gerber"), {}, {}, 0);
    openBook();
    auto *lastName = child<QLineEdit>(book.get(), "txtNACHNAME");
    EXPECT_TRUE(lastName->isReadOnly());
    EXPECT_FALSE(book->chkJP->isEnabled());
    EXPECT_FALSE(book->txtGeburtsdatum->isReadOnly());

    type(book.get(), "txtGEBURTSDATUM", QStringLiteral("1"));
    EXPECT_EQ(count("select ADRESSE_IST_AKTIV from ADRESSEN where ADRESSNUMMER = 0"), 1);
    EXPECT_FALSE(book->IsEditing());
    EXPECT_FALSE(data.tAdressen.isEditing());
    EXPECT_TRUE(scalar("select GEBURTSDATUM from ADRESSEN").isNull());
    EXPECT_FALSE(lastName->isReadOnly());

    // The next change is an ordinary edit: edit mode, list disabled, stored only with "Speichern".
    type(book.get(), "txtNACHNAME", QStringLiteral("Gerber-Roth"));
    EXPECT_TRUE(book->IsEditing());
    EXPECT_FALSE(book->cxGrid1->isEnabled());
    EXPECT_EQ(scalar("select NACHNAME from ADRESSEN").toString(), QStringLiteral("Gerber"));
    click(book.get(), "cmdSave");
    EXPECT_EQ(scalar("select NACHNAME from ADRESSEN").toString(), QStringLiteral("Gerber-Roth"));
}

TEST_F(AddressBook, NpAndJpWriteTheirValueAtOnce)
{
    insertAddress(0, QStringLiteral("Mineralienbörse Bern"));
    openBook();
    EXPECT_TRUE(book->chkNP->isChecked());
    book->chkJP->click();
    EXPECT_TRUE(book->IsEditing());
    EXPECT_TRUE(book->chkJP->isChecked());
    EXPECT_FALSE(book->chkNP->isChecked());
    click(book.get(), "cmdSave");
    EXPECT_EQ(count("select NATPERS from ADRESSEN"), 1);
}

TEST_F(AddressBook, ARefusedSaveStaysInEditModeWithItsChange)
{
    insertAddress(0, QStringLiteral("Gerber"));
    openBook();
    type(book.get(), "txtGEBURTSDATUM", QStringLiteral("31.02.1970"));
    click(book.get(), "cmdSave");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Geburtsdatum:"))) << messages.shown[0].toStdString();
    EXPECT_TRUE(book->IsEditing());
    EXPECT_EQ(data.tAdressen.value(QStringLiteral("GEBURTSDATUM")).toString(), QStringLiteral("31.02.1970"));
    type(book.get(), "txtGEBURTSDATUM", QStringLiteral("28.02.1970"));
    click(book.get(), "cmdSave");
    EXPECT_FALSE(book->IsEditing());
    EXPECT_EQ(scalar("select GEBURTSDATUM from ADRESSEN").toDate(), QDate(1970, 2, 28));
    // An emptied date is no date, not an error.
    type(book.get(), "txtGEBURTSDATUM", QStringLiteral(" "));
    QTest::keyClick(book->txtGeburtsdatum, Qt::Key_Backspace);
    click(book.get(), "cmdSave");
    EXPECT_FALSE(book->IsEditing());
    EXPECT_TRUE(scalar("select GEBURTSDATUM from ADRESSEN").isNull());
}

TEST_F(AddressBook, SearchingWhileEditingIsRefusedAndClosingAsksFirst)
{
    insertAddress(0, QStringLiteral("Gerber"));
    openBook();
    type(book.get(), "txtNACHNAME", QStringLiteral("Gerber-Roth"));
    search(AddressField::Nachname, QStringLiteral("x*"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Suche im Bearbeitungsmodus nicht möglich")});
    EXPECT_TRUE(data.tAdressen.isEditing());

    messages.answer(false);
    EXPECT_FALSE(book->close());
    EXPECT_TRUE(book->IsEditing());
    messages.answer(true);
    EXPECT_TRUE(book->close());
    EXPECT_FALSE(book->IsEditing());
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_EQ(scalar("select NACHNAME from ADRESSEN").toString(), QStringLiteral("Gerber"));
}

TEST_F(AddressBook, DeletingAnAddressTakesItsMembershipsMarksAndOriginsAlong)
{
    insertAddress(0, QStringLiteral("Amstutz"));
    insertAddress(1, QStringLiteral("Zurbriggen"));
    insertGroup(0, QStringLiteral("Händler"));
    exec("insert into ADRESSTYPLINK (ADRESSTYPLINKID, ADRESSNUMMER, ADRESSTYPID) values (0, 1, 0)");
    exec("insert into ADRESSTYPLINK (ADRESSTYPLINKID, ADRESSNUMMER, ADRESSTYPID) values (1, 0, 0)");
    exec("insert into TMARKER (ADRESSNUMMER, USERNAME) values (1, 'anna')");
    exec("insert into TMARKER (ADRESSNUMMER, USERNAME) values (1, 'beat')");
    exec("insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, EKADNR, ADRESSNUMMER) values (1, 1, 1, 1)");
    exec("insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, EKADNR, ADRESSNUMMER) values (2, 1, 0, -1)");
    openBook();
    moveTo(1);
    EXPECT_TRUE(book->cxGrid1->isMarkedRow(data.tAdressen.currentRow()));
    messages.answer(true);
    click(book.get(), "cmdDelete");
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Soll die ausgewählte Adresse wirklich gelöscht werden?")});
    EXPECT_EQ(count("select count(*) from ADRESSEN"), 1);
    EXPECT_EQ(count("select count(*) from ADRESSTYPLINK where ADRESSNUMMER = 1"), 0);
    EXPECT_EQ(count("select count(*) from ADRESSTYPLINK"), 1);
    EXPECT_EQ(count("select count(*) from TMARKER"), 0);
    EXPECT_EQ(count("select count(*) from TSAMMLUNG_ITEM where SAMMLUNG_ITEM_KEY = 1 and EKADNR = -1 and ADRESSNUMMER = -1"), 1);
    EXPECT_EQ(count("select EKADNR from TSAMMLUNG_ITEM where SAMMLUNG_ITEM_KEY = 2"), 0) << "another address's item keeps it";

    // The next new address takes the key 1 again and inherits nothing.
    click(book.get(), "cmdNew");
    type(book.get(), "txtNACHNAME", QStringLiteral("Imhof"));
    click(book.get(), "cmdSave");
    EXPECT_EQ(data.tAdressen.value(QStringLiteral("ADRESSNUMMER")).toInt(), 1);
    EXPECT_FALSE(book->cxGrid1->isMarkedRow(data.tAdressen.currentRow()));
    EXPECT_EQ(book->tAdresstypLink.rowCount(), 0);
    EXPECT_EQ(count("select count(*) from TSAMMLUNG_ITEM where EKADNR = 1 or ADRESSNUMMER = 1"), 0);

    // An empty list has nothing to delete.
    exec("delete from ADRESSEN");
    openBook();
    messages.shown.clear();
    click(book.get(), "cmdDelete");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Keine Adressen vorhanden.")});
}

TEST_F(AddressBook, AGroupIsAssignedByTheChosenRowOnceAndRemovedAfterTheQuestion)
{
    insertAddress(0, QStringLiteral("Gerber"));
    insertGroup(0, QStringLiteral("Händler"));
    insertGroup(1, QStringLiteral("Händler"));
    openBook();
    book->frame.tabSet->setCurrentIndex(TfrmAdressverwaltung::kGruppenTab);
    click(book.get(), "cmdAssign");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Wählen Sie zuerst eine Adressgruppe aus.")});
    EXPECT_EQ(count("select count(*) from ADRESSTYPLINK"), 0);

    ASSERT_EQ(book->comAdresstyp->count(), 2);
    book->comAdresstyp->setCurrentIndex(1);
    click(book.get(), "cmdAssign");
    EXPECT_EQ(count("select count(*) from ADRESSTYPLINK where ADRESSTYPLINKID = 0 and ADRESSNUMMER = 0 and ADRESSTYPID = 1 "
                    "and ISDEFAULT = 0 and ISTESSARODEFAULT = 0 and EROEFFNET_DURCH = 'anna'"),
              1);
    EXPECT_EQ(book->tAdresstypLink.rowCount(), 1);
    EXPECT_EQ(book->tAdresstypLink.value(QStringLiteral("CAPTION")).toString(), QStringLiteral("Händler"));

    messages.shown.clear();
    click(book.get(), "cmdAssign");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Diese Gruppe wurde bereits zugewiesen.")});
    EXPECT_EQ(count("select count(*) from ADRESSTYPLINK"), 1);

    messages.answer(false);
    click(book.get(), "cmdRemove");
    EXPECT_EQ(count("select count(*) from ADRESSTYPLINK"), 1);
    messages.answer(true);
    click(book.get(), "cmdRemove");
    EXPECT_EQ(count("select count(*) from ADRESSTYPLINK"), 0);
    EXPECT_EQ(count("select count(*) from ADRESSTYP"), 2);
    messages.shown.clear();
    click(book.get(), "cmdRemove");
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Keine Gruppe vorhanden."));
}

TEST_F(AddressBook, TheGroupsWindowOpensModallyOnItsFreshListAndTheDropDownFollowsIt)
{
    insertAddress(0, QStringLiteral("Gerber"));
    openBook();
    EXPECT_EQ(book->comAdresstyp->count(), 0);
    insertGroup(0, QStringLiteral("Strahler"));
    QTimer::singleShot(0, groups.get(), [this] {
        EXPECT_TRUE(groups->isVisible());
        EXPECT_EQ(groups->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(groups->dataSet().rowCount(), 1);
        groups->close();
    });
    click(book.get(), "cmdManage");
    EXPECT_FALSE(groups->isVisible());
    EXPECT_EQ(book->comAdresstyp->count(), 1);
}

class MarkList : public AddressFixture {};

TEST_F(MarkList, TwoUsersSeeOnlyTheirOwnAddressMarks)
{
    insertAddress(0, QStringLiteral("Amstutz"));
    insertAddress(1, QStringLiteral("Zurbriggen"));
    DataGrid *grid = book->cxGrid1;
    const auto clickMark = [&](int key) {
        moveTo(key);
        const QModelIndex cell = grid->model()->index(grid->gridRow(data.tAdressen.currentRow()), grid->markColumn());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    };
    const auto marked = [&](int key) {
        moveTo(key);
        return grid->isMarkedRow(data.tAdressen.currentRow());
    };
    openBook();
    book->resize(900, 700);
    clickMark(1);
    EXPECT_EQ(count("select count(*) from TMARKER where ADRESSNUMMER = 1 and USERNAME = 'anna'"), 1);

    engine.UserName = QStringLiteral("beat");
    openBook();
    EXPECT_FALSE(marked(1));
    clickMark(0);
    clickMark(1);
    EXPECT_TRUE(marked(1));
    clickMark(1);  // beat unmarks his own mark; anna's stays
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(count("select count(*) from TMARKER where USERNAME = 'beat'"), 1);
    EXPECT_EQ(count("select count(*) from TMARKER where ADRESSNUMMER = 1 and USERNAME = 'anna'"), 1);

    engine.UserName = QStringLiteral("anna");
    openBook();
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
}

} // namespace
