/*
 * Tests the collections list window on a fresh database. A new collection gets a default name and
 * today's date, a cancelled one uses no key, and a blank name is refused. Deletion asks once, or
 * twice when the collection holds items, and removes the items with their picture links and marks
 * but not the pictures. With nothing selected, delete and edit refuse to act. Edit opens the items
 * window for the chosen collection and closing it returns to the list.
 */
#include "tests/collections/CollectionFixture.h"

namespace {

class CollectionsWindow : public CollectionFixture {
protected:
    // Unlike `openItemsOf`, this does not reopen the lookups, so a test that inserts rows first
    // reopens them itself.
    void showAll()
    {
        collections->ShowWithSelect(collectiondata::collectionRules().allRows);
    }
};

// A new collection gets a default name and today's date. Cancel leaves the table empty, so no key
// is used up. An emptied name is refused and the edit stays open, the first save takes key 1 and
// the next one takes key 2.
TEST_F(CollectionsWindow, NewCollectionIsNamedAndDatedTodayAndTakesKeyOneWhenSaved)
{
    showAll();
    click(collections.get(), "cmdNew");
    EXPECT_TRUE(collections->IsEditing());
    EXPECT_TRUE(collections->cmdEdit->isHidden());
    EXPECT_EQ(data.tSammlung.value(QStringLiteral("CAPTION")).toString(), QStringLiteral("neue Sammlung"));
    EXPECT_EQ(data.tSammlung.value(QStringLiteral("SDATE")).toDate(), QDate::currentDate());
    EXPECT_EQ(collections->txtCaption->text(), QStringLiteral("neue Sammlung"));

    // A cancelled new collection uses no key.
    click(collections.get(), "cmdCancel");
    EXPECT_FALSE(collections->IsEditing());
    EXPECT_EQ(count("select count(*) from TSAMMLUNG"), 0);

    click(collections.get(), "cmdNew");
    // Selecting all and pressing Backspace empties the editor through key events, as a user would.
    collections->txtCaption->selectAll();
    QTest::keyClick(collections->txtCaption, Qt::Key_Backspace);
    click(collections.get(), "cmdSave");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Geben Sie einen Sammlungsnamen ein.")});
    EXPECT_TRUE(collections->IsEditing()) << "the edit stays";
    type(collections.get(), "txtCaption", QStringLiteral("Alpine Kluefte"));
    click(collections.get(), "cmdSave");
    EXPECT_FALSE(collections->IsEditing());
    EXPECT_EQ(scalar("select SAMMLUNGKEY from TSAMMLUNG where CAPTION = 'Alpine Kluefte'").toInt(), 1);

    click(collections.get(), "cmdNew");
    click(collections.get(), "cmdSave");
    EXPECT_EQ(scalar("select max(SAMMLUNGKEY) from TSAMMLUNG").toInt(), 2);
}

// Collection 2 holds items 2 and 3, and item 2 has a picture link and a mark, just as item 1 in
// collection 1 does. Yes then No deletes nothing, and the second question names the item count.
// Yes twice leaves only collection 1 with its item, link and mark, and the picture.
TEST_F(CollectionsWindow, DeletingTakesItsItemsWithTheirPicturesLinksAndMarksOnlyAfterTheSecondYes)
{
    insertCollection(1, QStringLiteral("Binntal"));
    insertCollection(2, QStringLiteral("Zentralschweiz"));
    insertItem(1, 1, QStringLiteral("Anatas"));
    insertItem(2, 2, QStringLiteral("Quarz"));
    insertItem(3, 2, QStringLiteral("Fluorit"));
    insertPicture(5, 1, QStringLiteral("Quarzstufe"));
    insertPictureLink(0, 2, 5);
    insertPictureLink(1, 1, 5);
    mark(2);
    mark(1);
    // Lookups are reopened so that the rows inserted above appear.
    data.ReopenLookups();
    showAll();
    ASSERT_TRUE(data.tSammlung.locate(QStringLiteral("SAMMLUNGKEY"), 2));

    const QString second = QStringLiteral("Die Sammlung enthält 2 Sammlungsstücke. Sollen diese mit der Sammlung gelöscht werden?");
    // Two answers are queued, one for each question of the single delete click.
    messages.answer(true);
    messages.answer(false);
    click(collections.get(), "cmdDelete");
    EXPECT_EQ(messages.questions, (QStringList{QStringLiteral("Wollen Sie die Sammlung wirklich löschen?"), second}));
    EXPECT_EQ(count("select count(*) from TSAMMLUNG"), 2) << "No to the second question deletes nothing";
    EXPECT_EQ(count("select count(*) from TSAMMLUNG_ITEM"), 3);

    messages.answer(true);
    messages.answer(true);
    click(collections.get(), "cmdDelete");
    EXPECT_EQ(count("select count(*) from TSAMMLUNG"), 1);
    EXPECT_EQ(count("select count(*) from TSAMMLUNG_ITEM"), 1);
    EXPECT_EQ(count("select count(*) from T_SAMMLUNG_PIC_LINK"), 1);
    EXPECT_EQ(count("select count(*) from T_MARK_SAMMLUNG_ITEM"), 1);
    EXPECT_EQ(count("select count(*) from TPIC"), 1) << "the picture stays";

    // The next new collection takes key 2 again and starts empty.
    click(collections.get(), "cmdNew");
    click(collections.get(), "cmdSave");
    EXPECT_EQ(scalar("select max(SAMMLUNGKEY) from TSAMMLUNG").toInt(), 2);
    EXPECT_EQ(collectiondata::itemCount(data.MinDB, 2), 0);
}

// A collection without items is deleted after one question. With no collection left, delete and
// edit each report that none is selected, and the items window stays closed.
TEST_F(CollectionsWindow, AnEmptyCollectionIsDeletedAfterOneQuestion)
{
    insertCollection(1, QStringLiteral("leer"));
    showAll();
    messages.answer(true);
    click(collections.get(), "cmdDelete");
    EXPECT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(count("select count(*) from TSAMMLUNG"), 0);

    click(collections.get(), "cmdDelete");
    click(collections.get(), "cmdEdit");
    // The first shown message is skipped, so only the two messages from the clicks on the
    // now-empty list are compared.
    EXPECT_EQ(messages.shown.mid(1), (QStringList{QStringLiteral("Keine Sammlung ausgewählt."), QStringLiteral("Keine Sammlung ausgewählt.")}));
    EXPECT_FALSE(items->isVisible()) << "items of no collection are not opened";
}

// Edit hides the list and opens the items window titled with the collection's name plus
// "verwalten", holding only that collection's items. Closing it shows the list again, and Enter on
// the grid triggers edit as the default button.
TEST_F(CollectionsWindow, EditOpensTheItemsUnderTheCollectionsNameAndClosingReturns)
{
    insertCollection(1, QStringLiteral("Binntal"));
    insertCollection(2, QStringLiteral("Zentralschweiz"));
    insertItem(1, 1, QStringLiteral("Anatas"));
    insertItem(2, 2, QStringLiteral("Quarz"));
    collections->show();
    openItemsOf(QStringLiteral("Zentralschweiz"));
    EXPECT_FALSE(collections->isVisible());
    EXPECT_EQ(items->frame.lblTitle->text(), QStringLiteral("Zentralschweiz verwalten"));
    EXPECT_EQ(data.tSammlungItem.rowCount(), 1);
    EXPECT_EQ(data.tSammlungItem.value(QStringLiteral("CAPTION")).toString(), QStringLiteral("Quarz"));

    click(items.get(), "btnEnd");
    EXPECT_FALSE(items->isVisible());
    EXPECT_TRUE(collections->isVisible());

    // Enter starts "Sammlung bearbeiten", the default button.
    QTest::keyClick(collections->cxGrid1, Qt::Key_Return);
    EXPECT_TRUE(items->isVisible());
}

} // namespace
