/*
 * Drives the items window of one collection through its buttons and checks both the widgets and
 * the stored rows. Each test seeds rows with the fixture helpers, opens the collection with
 * `openItemsOf`, and clicks buttons by object name. Answers to yes/no questions are queued with
 * `messages.answer` before the click that asks them. Modal pickers are handled by a callback
 * registered with `whenModal` before the click that opens them. The tests cover new items, the
 * locality, mineral and origin link pages, jumping to linked rows, deletion, picture links, list
 * editing, the price calculator, closing and input checks.
 */
#include "tests/collections/CollectionFixture.h"

#include "addresses/Adressverwaltung.h"
#include "addresses/uAdressenSelect.h"
#include "catalogue/CatalogueArt.h"
#include "collections/PriceCalculator.h"

#include <QComboBox>
#include <QMenu>
#include <QStackedWidget>

namespace {

class CollectionItemsWindow : public CollectionFixture {
protected:
    // The origin tests drive these two address windows, so they are created after the base
    // windows.
    void SetUp() override
    {
        CollectionFixture::SetUp();
        addressPicker = std::make_unique<TfrmAdressenSelect>();
        addressBook = std::make_unique<TfrmAdressverwaltung>();
    }
    // Released in reverse order, before the base windows go.
    void TearDown() override
    {
        addressBook.reset();
        addressPicker.reset();
        CollectionFixture::TearDown();
    }
    // Stores the address as active (1) and not a natural person (0).
    void insertAddress(int key, const QString &lastName)
    {
        run(QStringLiteral("insert into ADRESSEN (ADRESSNUMMER, NACHNAME, ADRESSE_IST_AKTIV, NATPERS) values (:a, :b, 1, 0)"), key,
            lastName);
    }
    void openBinntal()
    {
        insertCollection(1, QStringLiteral("Binntal"));
        openItemsOf(QStringLiteral("Binntal"));
    }
    // Each link is shown in a stacked widget whose current index is either `kLinked` or
    // `kNotLinked`.
    int linkPage(QStackedWidget *pages) const { return pages->currentIndex(); }
    std::unique_ptr<TfrmAdressenSelect> addressPicker;
    std::unique_ptr<TfrmAdressverwaltung> addressBook;

    // True only when the locality, mineral and address pages all show their unlinked page.
    bool noLinks() const
    {
        return linkPage(items->pcFundort) == TfrmSammlungItem::kNotLinked && linkPage(items->pcMineral) == TfrmSammlungItem::kNotLinked
               && linkPage(items->pcAdresse) == TfrmSammlungItem::kNotLinked;
    }
};

// An empty collection shows only the empty page with no tabs and no delete button. The first new
// item then takes key 1, stores -1 in all four link columns and a null caption, and the next one
// takes key 2.
TEST_F(CollectionItemsWindow, AnEmptyCollectionShowsOnlyTheEmptyPageUntilItsFirstItem)
{
    openBinntal();
    EXPECT_EQ(shownPage(), items->tsEmpty);
    EXPECT_EQ(visibleTabs(), 0);
    EXPECT_TRUE(items->cmdDelete->isHidden());
    // The exact text is compared, including its trailing space.
    EXPECT_EQ(child<QLabel>(items.get(), "lblEmpty")->text(), QStringLiteral("Keine Sammlungsstücke vorhanden. "));

    // Pressing new enters editing at once and makes all six tabs visible on the general page.
    click(items.get(), "cmdNew");
    EXPECT_TRUE(items->IsEditing());
    EXPECT_EQ(visibleTabs(), 6);
    EXPECT_EQ(shownPage(), items->frame.pages[TfrmSammlungItem::Allgemein]);
    EXPECT_TRUE(noLinks()) << "a new item shows the three pages without a link";
    click(items.get(), "cmdSave");
    EXPECT_FALSE(items->IsEditing());
    EXPECT_FALSE(items->cmdDelete->isHidden());
    EXPECT_EQ(scalar("select count(*) from TSAMMLUNG_ITEM where SAMMLUNG_ITEM_KEY = 1 and SAMMLUNGKEY = 1 and FO_KEY = -1 and "
                     "MINKEY = -1 and EKADNR = -1 and ADRESSNUMMER = -1 and CAPTION is null")
                  .toInt(),
              1) << "the first item takes key 1, links -1, no name";
    click(items.get(), "cmdNew");
    click(items.get(), "cmdSave");
    EXPECT_EQ(scalar("select max(SAMMLUNG_ITEM_KEY) from TSAMMLUNG_ITEM").toInt(), 2);
}

// The item links locality 4, mineral 9 and origin 3 through `EKADNR`. `ADRESSNUMMER` stays -1, yet
// the address page shows address 3, so that page follows the origin column.
TEST_F(CollectionItemsWindow, LinkedRowsShowOnTheirPagesWithTheCantonsFlagAndCode)
{
    insertLocality(4, QStringLiteral("Gantrisch"));
    exec("update TFUNDORT set FO_KANTON = 'FR', FO_REGION = 'Freiburger Voralpen' where FO_KEY = 4");
    insertMineral(9, QStringLiteral("Pyrit"));
    exec("update THAUPTMINERAL set FORMEL = 'FeS2' where MINKEY = 9");
    exec("insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, PLZ, ORT) values (3, 'Imhof', 'Toni', '3996', 'Binn')");
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Pyrit-Würfel"), 4, 9, 3);
    openItemsOf(QStringLiteral("Binntal"));

    EXPECT_EQ(linkPage(items->pcFundort), TfrmSammlungItem::kLinked);
    EXPECT_EQ(shown("lblFO_FUNDORT"), QStringLiteral("Gantrisch"));
    EXPECT_EQ(shown("lblFO_REGION"), QStringLiteral("Freiburger Voralpen"));
    EXPECT_EQ(items->lblKanton->text(), QStringLiteral("FR"));
    // The flag is compared pixel for pixel with the canton icon rendered at 18 by 18.
    EXPECT_EQ(items->lblKantonFlag->pixmap().toImage(), catalogueart::cantonIcon(QStringLiteral("FR")).pixmap(18, 18).toImage());
    EXPECT_EQ(shown("lblHMINNAME"), QStringLiteral("Pyrit"));
    EXPECT_EQ(shown("lblFORMEL"), QStringLiteral("FeS2"));
    EXPECT_EQ(shown("lblNACHNAME"), QStringLiteral("Imhof"));
    EXPECT_EQ(shown("lblORT"), QStringLiteral("Binn"));
}

// Answering No leaves the link and browse mode untouched. Answering Yes switches the page to
// unlinked and enters editing, but the database keeps `MINKEY` 9 until the item is saved, and
// cancel restores the link. Only Yes followed by save stores -1.
TEST_F(CollectionItemsWindow, RemovingTheMineralLinkThenCancelBringsItBack)
{
    insertMineral(9, QStringLiteral("Pyrit"));
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Pyrit-Würfel"), -1, 9);
    openItemsOf(QStringLiteral("Binntal"));
    ASSERT_EQ(linkPage(items->pcMineral), TfrmSammlungItem::kLinked);

    // The queued answer is used by the next question the window asks.
    messages.answer(false);
    click(items.get(), "cmdDelMin");
    EXPECT_EQ(linkPage(items->pcMineral), TfrmSammlungItem::kLinked) << "No keeps the link";
    EXPECT_FALSE(items->IsEditing());

    messages.answer(true);
    click(items.get(), "cmdDelMin");
    EXPECT_EQ(messages.questions.last(), QStringLiteral("Wollen Sie den Verweis auf dieses Mineral wirklich entfernen?"));
    EXPECT_EQ(linkPage(items->pcMineral), TfrmSammlungItem::kNotLinked);
    EXPECT_TRUE(items->IsEditing());
    EXPECT_EQ(scalar("select MINKEY from TSAMMLUNG_ITEM").toInt(), 9) << "stored only with Speichern";

    click(items.get(), "cmdCancel");
    EXPECT_EQ(linkPage(items->pcMineral), TfrmSammlungItem::kLinked);
    EXPECT_EQ(shown("lblHMINNAME"), QStringLiteral("Pyrit"));

    messages.answer(true);
    click(items.get(), "cmdDelMin");
    click(items.get(), "cmdSave");
    EXPECT_EQ(scalar("select MINKEY from TSAMMLUNG_ITEM").toInt(), -1);
}

// A cancelled picker changes nothing. Picking a row copies its locality into the item and enters
// editing, and the key is stored only on save.
TEST_F(CollectionItemsWindow, AssigningALocalityThroughThePickerIsStoredWithSave)
{
    insertLocality(4, QStringLiteral("Gantrisch"));
    insertLocality(5, QStringLiteral("Lengenbach"));
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Realgar"));
    openItemsOf(QStringLiteral("Binntal"));

    // The callback must be registered before the click, because the dialog blocks inside that
    // click.
    whenModal([this](QDialog &) { localitySelect->cmdCancel->click(); });
    click(items.get(), "cmdAddFO");
    EXPECT_FALSE(items->IsEditing()) << "cancelled: nothing changes";

    whenModal([this](QDialog &) {
        // Row 1 is the second row of the picker grid. Here it holds key 5, so `FO_KEY` 5 is
        // expected after saving.
        localitySelect->cxGrid->dataSet().setCurrentRow(1);
        localitySelect->cmdOK->click();
    });
    click(items.get(), "cmdAddFO");
    EXPECT_TRUE(items->IsEditing());
    EXPECT_EQ(linkPage(items->pcFundort), TfrmSammlungItem::kLinked);
    EXPECT_EQ(shown("lblFO_FUNDORT"), QStringLiteral("Lengenbach"));
    click(items.get(), "cmdSave");
    EXPECT_EQ(scalar("select FO_KEY from TSAMMLUNG_ITEM").toInt(), 5);
}

// The origin picked goes into `EKADNR` only on save, and cancel drops the unsaved pick from the
// page. Three pickers open in turn: one is cancelled, one is picked and then cancelled, and one is
// picked and saved.
TEST_F(CollectionItemsWindow, AnOriginPickedIsStoredWithSaveAndGoneAfterCancel)
{
    insertAddress(3, QStringLiteral("Imhof"));
    insertAddress(4, QStringLiteral("Zurbriggen"));
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Realgar"));
    openItemsOf(QStringLiteral("Binntal"));
    ASSERT_TRUE(items->cmdAddAdr->isEnabled());

    whenModal([this](QDialog &) { addressPicker->cmdCancel->click(); });
    click(items.get(), "cmdAddAdr");
    EXPECT_FALSE(items->IsEditing()) << "cancelled: nothing changes";
    EXPECT_EQ(linkPage(items->pcAdresse), TfrmSammlungItem::kNotLinked);

    const auto pickZurbriggen = [this](QDialog &) {
        addressPicker->cxGrid->dataSet().setCurrentRow(1);
        addressPicker->cmdOK->click();
    };
    whenModal(pickZurbriggen);
    click(items.get(), "cmdAddAdr");
    EXPECT_TRUE(items->IsEditing());
    EXPECT_EQ(linkPage(items->pcAdresse), TfrmSammlungItem::kLinked);
    EXPECT_EQ(shown("lblNACHNAME"), QStringLiteral("Zurbriggen"));
    // The pick is held only in the edit until it is saved.
    EXPECT_EQ(scalar("select EKADNR from TSAMMLUNG_ITEM").toInt(), -1) << "stored only with Speichern";

    click(items.get(), "cmdCancel");
    EXPECT_EQ(linkPage(items->pcAdresse), TfrmSammlungItem::kNotLinked);
    EXPECT_EQ(scalar("select EKADNR from TSAMMLUNG_ITEM").toInt(), -1);

    whenModal(pickZurbriggen);
    click(items.get(), "cmdAddAdr");
    click(items.get(), "cmdSave");
    EXPECT_FALSE(items->IsEditing());
    EXPECT_EQ(scalar("select EKADNR from TSAMMLUNG_ITEM").toInt(), 4);
    // Counts the three picker openings of this test.
    EXPECT_EQ(modalsShown, 3);
    EXPECT_FALSE(stayedOpen);
}

// Item 1 links existing address 4, while item 2 links 77, which has no row. The jump for item 1
// opens the address book filtered to that one address. The jump for item 2 still shows the linked
// page, because the key is not -1, but it only reports that the address is gone.
TEST_F(CollectionItemsWindow, GoingToTheOriginListsOnlyThatAddressAndAMissingOneOpensNothing)
{
    insertAddress(3, QStringLiteral("Imhof"));
    insertAddress(4, QStringLiteral("Zurbriggen"));
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("A Pyrit"), -1, -1, 4);
    insertItem(2, 1, QStringLiteral("B verloren"), -1, -1, 77);
    openItemsOf(QStringLiteral("Binntal"));
    ASSERT_TRUE(data.tSammlungItem.locate(QStringLiteral("SAMMLUNG_ITEM_KEY"), 1));

    click(items.get(), "cmdGotoAdr");
    EXPECT_TRUE(addressBook->isVisible());
    // Every row is fetched so that `rowCount` covers the whole result.
    data.tAdressen.fetchAll();
    EXPECT_EQ(data.tAdressen.rowCount(), 1);
    EXPECT_EQ(data.tAdressen.value(QStringLiteral("ADRESSNUMMER")).toInt(), 4);
    // The address book is hidden so that the later `isVisible` check tells whether the second jump
    // opened it.
    addressBook->hide();

    ASSERT_TRUE(data.tSammlungItem.locate(QStringLiteral("SAMMLUNG_ITEM_KEY"), 2));
    EXPECT_EQ(linkPage(items->pcAdresse), TfrmSammlungItem::kLinked);
    click(items.get(), "cmdGotoAdr");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Die verknüpfte Adresse ist nicht mehr vorhanden.")});
    EXPECT_FALSE(addressBook->isVisible());
}

// Item 2 links locality 77 and mineral 78, and neither has a row. The mineral page still reads as
// linked but its fields stay empty. Each jump shows its own message, in click order, and opens no
// window.
TEST_F(CollectionItemsWindow, GoingToTheMineralListsOnlyThatMineralAndAMissingRowOpensNothing)
{
    insertMineral(1, QStringLiteral("Quarz"));
    insertMineral(9, QStringLiteral("Pyrit"));
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("A Pyrit"), -1, 9);
    insertItem(2, 1, QStringLiteral("B verloren"), 77, 78);
    openItemsOf(QStringLiteral("Binntal"));
    ASSERT_TRUE(data.tSammlungItem.locate(QStringLiteral("SAMMLUNG_ITEM_KEY"), 1));

    click(items.get(), "cmdGotoMin");
    EXPECT_TRUE(minerals->isVisible());
    data.tStufarium.fetchAll();
    EXPECT_EQ(data.tStufarium.rowCount(), 1);
    EXPECT_EQ(data.tStufarium.value(QStringLiteral("HMINNAME")).toString(), QStringLiteral("Pyrit"));
    minerals->hide();

    ASSERT_TRUE(data.tSammlungItem.locate(QStringLiteral("SAMMLUNG_ITEM_KEY"), 2));
    EXPECT_EQ(linkPage(items->pcMineral), TfrmSammlungItem::kLinked);
    EXPECT_TRUE(shown("lblHMINNAME").isEmpty()) << "the link page shows empty fields";
    click(items.get(), "cmdGotoMin");
    click(items.get(), "cmdGotoFO");
    EXPECT_EQ(messages.shown, (QStringList{QStringLiteral("Das verknüpfte Mineral ist nicht mehr vorhanden."),
                                           QStringLiteral("Der verknüpfte Fundort ist nicht mehr vorhanden.")}));
    EXPECT_FALSE(minerals->isVisible());
    EXPECT_FALSE(localities->isVisible());
}

// Deleting item 2 removes its picture link and its mark, while item 1's link and the picture
// itself stay. With key 1 left, the next new item takes key 2 again. Because no mark or picture
// shows on it, no leftover rows point at the reused key.
TEST_F(CollectionItemsWindow, DeletingAnItemTakesItsPictureLinksAndMarkSoItsKeyComesBackClean)
{
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Anatas"));
    insertItem(2, 1, QStringLiteral("Rutil"));
    insertPicture(5, 1, QStringLiteral("Rutilnadeln"));
    insertPictureLink(0, 2, 5);
    insertPictureLink(1, 1, 5);
    mark(2);
    openItemsOf(QStringLiteral("Binntal"));
    ASSERT_TRUE(data.tSammlungItem.locate(QStringLiteral("SAMMLUNG_ITEM_KEY"), 2));
    // Item 2 carries the mark, so its grid row must show as marked before the delete.
    EXPECT_TRUE(items->cxGrid1->isMarkedRow(data.tSammlungItem.currentRow()));

    messages.answer(true);
    click(items.get(), "cmdDelete");
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Wollen Sie das ausgewählte Sammlungsstück wirklich löschen?")});
    EXPECT_EQ(count("select count(*) from T_SAMMLUNG_PIC_LINK where SAMMLUNG_ITEM_KEY = 2"), 0);
    EXPECT_EQ(count("select count(*) from T_MARK_SAMMLUNG_ITEM"), 0);
    EXPECT_EQ(count("select count(*) from T_SAMMLUNG_PIC_LINK"), 1);
    EXPECT_EQ(count("select count(*) from TPIC"), 1);

    click(items.get(), "cmdNew");
    ASSERT_EQ(data.tSammlungItem.value(QStringLiteral("SAMMLUNG_ITEM_KEY")).toInt(), 2);
    click(items.get(), "cmdSave");
    EXPECT_FALSE(items->cxGrid1->isMarkedRow(data.tSammlungItem.currentRow()));
    EXPECT_EQ(items->qryBild.rowCount(), 0);
}

// An unsaved new item refuses pictures with a message and opens no dialog. After the save,
// deleting or describing with no pictures each show a message. The first link then takes ID 0, the
// description can be changed in place, and deleting removes only the link.
TEST_F(CollectionItemsWindow, PictureLinksStartAtZeroAndWaitForTheNewItemToBeSaved)
{
    exec("insert into TPICCAT (PICCATID, CAPTION) values (1, 'Stufarium')");
    exec("insert into TPICCAT (PICCATID, CAPTION) values (2, 'Eigene Stufarium')");
    insertPicture(5, 1, QStringLiteral("Kristallform"));
    insertPicture(6, 2, QStringLiteral("Meine Stufe"));
    insertCollection(1, QStringLiteral("Binntal"));
    openItemsOf(QStringLiteral("Binntal"));

    click(items.get(), "cmdNew");
    EXPECT_FALSE(opensDialog([this] { click(items.get(), "cmdAddPic"); }));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Speichern Sie das Sammlungsstück zuerst.")});
    click(items.get(), "cmdSave");

    click(items.get(), "cmdDeletePic");
    click(items.get(), "cmdChangeDescPic");
    // `mid(1)` skips the save-first message from the start of this test.
    EXPECT_EQ(messages.shown.mid(1), (QStringList{QStringLiteral("Diesem Sammlungsstück sind keine Bilder zugewiesen."),
                                                 QStringLiteral("Diesem Sammlungsstück sind keine Bilder zugewiesen.")}));

    whenModal([this](QDialog &) {
        // The picture dialog opens on the second category, which holds picture 6, and that is the
        // key stored in the link.
        EXPECT_EQ(pictureSelect->comCat->currentText(), QStringLiteral("Eigene Stufarium"));
        QTest::keyClicks(pictureSelect->txtDescr, QStringLiteral("Vorderseite"));
        pictureSelect->cmdOK->click();
    });
    click(items.get(), "cmdAddPic");
    EXPECT_EQ(scalar("select count(*) from T_SAMMLUNG_PIC_LINK where ID = 0 and PIC_KEY = 6 and SAMMLUNG_ITEM_KEY = 1").toInt(), 1);
    EXPECT_EQ(items->qryBild.rowCount(), 1);
    EXPECT_EQ(items->picturesPage->description->text(), QStringLiteral("Vorderseite"));

    whenModal([this](QDialog &) {
        changeDescr->txtDescr->setPlainText(QStringLiteral("Rückseite"));
        changeDescr->cmdSave->click();
    });
    click(items.get(), "cmdChangeDescPic");
    EXPECT_EQ(scalar("select DESCR from T_SAMMLUNG_PIC_LINK where ID = 0").toString(), QStringLiteral("Rückseite"));
    EXPECT_EQ(items->picturesPage->description->text(), QStringLiteral("Rückseite"));

    messages.answer(true);
    click(items.get(), "cmdDeletePic");
    EXPECT_EQ(count("select count(*) from T_SAMMLUNG_PIC_LINK"), 0);
    EXPECT_EQ(count("select count(*) from TPIC"), 2) << "only the link goes";
}

// The grid's mark column is read-only, while caption (column 0) and date (column 1) can be edited
// in place. Editing the grid enters editing mode and updates the caption editor, and both values
// are stored on save.
TEST_F(CollectionItemsWindow, NameAndDateAreEditedInTheListAndStoredWithSave)
{
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Anatas"));
    openItemsOf(QStringLiteral("Binntal"));
    QAbstractItemModel *list = items->cxGrid1->model();
    EXPECT_FALSE(list->flags(list->index(0, items->cxGrid1->markColumn())) & Qt::ItemIsEditable);
    ASSERT_TRUE(list->setData(list->index(0, 0), QStringLiteral("Anatas auf Quarz")));
    ASSERT_TRUE(list->setData(list->index(0, 1), QDate(2024, 6, 1)));
    EXPECT_TRUE(items->IsEditing());
    EXPECT_EQ(shown("txtCAPTION"), QStringLiteral("Anatas auf Quarz")) << "the editor follows the list";
    click(items.get(), "cmdSave");
    EXPECT_EQ(scalar("select CAPTION from TSAMMLUNG_ITEM").toString(), QStringLiteral("Anatas auf Quarz"));
    EXPECT_EQ(scalar("select SDATE from TSAMMLUNG_ITEM").toDate(), QDate(2024, 6, 1));
}

// Opening the menu seeds the display with the stored price 40. The keys are worked out strictly
// left to right: 40 × 3 = 120, 120 − 10.5 = 109.5, 109.5 ÷ 2 = 54.75. Taking the result writes it
// into the price editor and enters editing.
TEST_F(CollectionItemsWindow, ThePriceCalculatorStartsFromThePriceAndHandsTheResultBack)
{
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Anatas"));
    exec("update TSAMMLUNG_ITEM set EKPREIS = 40");
    openItemsOf(QStringLiteral("Binntal"));
    PriceCalculator *calculator = items->calculator;
    // Emitting `aboutToShow` does what opening the menu would do: it loads the current price.
    emit calculator->menu()->aboutToShow();
    EXPECT_EQ(calculator->display(), QStringLiteral("40"));
    for (const char *key : {"*", "3", "-", "1", "0", ".", "5", "/", "2"})
        calculator->press(QString::fromLatin1(key));
    child<QPushButton>(calculator->menu(), "cmdTakePrice")->click();
    EXPECT_EQ(calculator->display(), QStringLiteral("54.75")) << "(40 × 3 − 10.5) ÷ 2, left to right";
    EXPECT_TRUE(items->IsEditing());
    EXPECT_EQ(shown("txtPreis"), QStringLiteral("54.75"));
    click(items.get(), "cmdSave");
    EXPECT_DOUBLE_EQ(scalar("select EKPREIS from TSAMMLUNG_ITEM").toDouble(), 54.75);
}

// With an unsaved edit, closing asks the window's close question. No keeps the window open and
// still editing. Yes hides it, drops the edit so the old caption stays stored, and shows the
// collections window again.
TEST_F(CollectionItemsWindow, ClosingWithAPendingChangeAsksAndLeavesBrowseModeOnYes)
{
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Anatas"));
    openItemsOf(QStringLiteral("Binntal"));
    type(items.get(), "txtCAPTION", QStringLiteral("Anatas auf Quarz"));
    ASSERT_TRUE(items->IsEditing());

    messages.answer(false);
    click(items.get(), "btnEnd");
    EXPECT_EQ(messages.questions, QStringList{engine.CloseQuestion});
    EXPECT_TRUE(items->isVisible());
    EXPECT_TRUE(items->IsEditing());

    messages.answer(true);
    click(items.get(), "btnEnd");
    EXPECT_FALSE(items->isVisible());
    EXPECT_FALSE(items->IsEditing()) << "the next opening starts in browse mode";
    EXPECT_TRUE(collections->isVisible());
    EXPECT_EQ(scalar("select CAPTION from TSAMMLUNG_ITEM").toString(), QStringLiteral("Anatas"));
}

// Each case types bad text into one editor. Save must show exactly one message naming that field's
// label and keep the edit, and cancel then resets the item for the next case. Afterwards a comma
// and a point are both accepted as the decimal mark: 85,50 is stored as 85.5 and 4.5 as 4.5.
TEST_F(CollectionItemsWindow, LettersInANumberOrAnImpossibleDateNameTheLabelAndKeepTheEdit)
{
    insertCollection(1, QStringLiteral("Binntal"));
    insertItem(1, 1, QStringLiteral("Anatas"));
    openItemsOf(QStringLiteral("Binntal"));
    // Each case gives the editor's object name, the text that must be rejected and the label the
    // message must contain.
    const struct {
        const char *editor;
        QString text;
        QString label;
    } cases[] = {{"txtBREITE", QStringLiteral("4x"), QStringLiteral("Breite (cm):")},
                 {"txtGEWICHT", QStringLiteral("zwoelf"), QStringLiteral("Gewicht (g):")},
                 {"txtPreis", QStringLiteral("12.-"), QStringLiteral("EK Preis (CHF):")},
                 {"txtEKDATE", QStringLiteral("31.02.2023"), QStringLiteral("Datum:")}};
    for (const auto &c : cases) {
        messages.shown.clear();
        type(items.get(), c.editor, c.text);
        click(items.get(), "cmdSave");
        ASSERT_EQ(messages.shown.size(), 1) << c.editor;
        EXPECT_TRUE(messages.shown[0].contains(c.label)) << messages.shown[0].toStdString();
        EXPECT_TRUE(items->IsEditing());
        click(items.get(), "cmdCancel");
    }
    type(items.get(), "txtPreis", QStringLiteral("85,50"));
    type(items.get(), "txtBREITE", QStringLiteral("4.5"));
    click(items.get(), "cmdSave");
    EXPECT_DOUBLE_EQ(scalar("select EKPREIS from TSAMMLUNG_ITEM").toDouble(), 85.5);
    EXPECT_DOUBLE_EQ(scalar("select BREITE from TSAMMLUNG_ITEM").toDouble(), 4.5);
}

} // namespace
