/*
 * Tests the picture management window: opening on a category with its count and cards, creating,
 * editing, cancelling and deleting pictures, length checks, loading files with thumbnails, the two
 * close questions, following a category chosen in another dialog, and loading cards as the user
 * scrolls. The window works on data.tBilder, narrowed to the category in cxLookupComboBox1.
 * chooseCategory sets that text and fires the close-up handler, which applies it. editing() needs
 * both the window's Editing flag and a visible Save button, so a test sees the edit state as the
 * user would.
 */
#include "platform/image/Thumbnail.h"
#include "tests/catalogue/PictureFixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

const QString kDeleteQuestion = QStringLiteral("Wollen Sie das ausgewählte Bild wirklich löschen?");
// Asked by btnEnd while an edit is pending. Closing by other means asks engine.CloseQuestion
// instead.
const QString kUnsaved = QStringLiteral("Es wurden noch nicht alle Änderungen gespeichert. Soll das Fenster trotzdem geschlossen werden?");

class PictureWindow : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        insertCategory(1, QStringLiteral("Stufarium"));
        insertCategory(2, QStringLiteral("Fundorte"));
    }
    // isVisibleTo is relative to the window, so the check works even while the window itself is
    // hidden.
    bool editing() const { return pictureWindow->Editing && pictureWindow->cmdSave->isVisibleTo(pictureWindow.get()); }
    QStringList cards() const { return cardNames(pictureWindow->cxGrid1); }
    void chooseCategory(const QString &caption)
    {
        // Only setting the text does not filter. The close-up handler is what shows the chosen
        // category.
        pictureWindow->cxLookupComboBox1->setCurrentText(caption);
        pictureWindow->cxLookupComboBox1PropertiesCloseUp();
    }
};

TEST_F(PictureWindow, OpensOnTheCategoryListsCurrentCategoryWithItsCountAndPictures)
{
    storePicture(2, QStringLiteral("Planggenstock"));
    storePicture(2, QStringLiteral("Binntal"));
    storePicture(1, QStringLiteral("Quarz"));
    openPictureWindow();
    EXPECT_TRUE(pictureWindow->isVisible());
    EXPECT_EQ(pictureWindow->windowTitle(), QStringLiteral("Bilder verwalten"));
    EXPECT_EQ(pictureWindow->lblTitle->text(), QStringLiteral("Bildverwaltung"));
    // Stufarium was inserted first, yet Fundorte comes first by caption and is shown on opening.
    EXPECT_EQ(pictureWindow->cxLookupComboBox1->currentText(), QStringLiteral("Fundorte")) << "first by caption";
    EXPECT_EQ(pictureWindow->lblCount->text(), QStringLiteral("2 Bilder in dieser Kategorie vorhanden."));
    // Binntal precedes Planggenstock although it was stored second. The name field shows the
    // current card, Binntal.
    EXPECT_EQ(cards(), (QStringList{QStringLiteral("Binntal"), QStringLiteral("Planggenstock")}));
    EXPECT_FALSE(editing());
    EXPECT_TRUE(pictureWindow->cmdBild->isVisibleTo(pictureWindow.get()));
    EXPECT_TRUE(pictureWindow->txtName->isEnabled());
    EXPECT_EQ(pictureWindow->txtName->text(), QStringLiteral("Binntal"));

    chooseCategory(QStringLiteral("Stufarium"));
    // Choosing Stufarium updates the count, the cards and shownCategory together.
    EXPECT_EQ(pictureWindow->lblCount->text(), QStringLiteral("1 Bilder in dieser Kategorie vorhanden."));
    EXPECT_EQ(cards(), QStringList{QStringLiteral("Quarz")});
    EXPECT_EQ(pictureWindow->shownCategory(), QStringLiteral("Stufarium"));
}

TEST_F(PictureWindow, WithoutCategoriesItOpensEmptyAndANewPictureNeedsOne)
{
    // With no categories, the window opens empty without a message. The name field is disabled and
    // the load button hidden.
    exec("delete from TPICCAT");
    openPictureWindow();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(pictureWindow->lblCount->text(), QStringLiteral("0 Bilder in dieser Kategorie vorhanden."));
    EXPECT_EQ(pictureWindow->cxGrid1->count(), 0);
    EXPECT_FALSE(pictureWindow->txtName->isEnabled());
    EXPECT_FALSE(pictureWindow->cmdBild->isVisibleTo(pictureWindow.get()));

    click(pictureWindow.get(), "cmdNew");
    EXPECT_TRUE(editing());
    // Saving the new picture without a category is refused with one message. The edit stays
    // pending and TPIC stays empty.
    click(pictureWindow.get(), "cmdSave");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Sie müssen dem Bild eine Kategorie zuweisen.")});
    EXPECT_TRUE(editing()) << "the new picture stays pending";
    EXPECT_EQ(count("select count(*) from TPIC"), 0);
}

TEST_F(PictureWindow, ANewPictureGetsKeyZeroItsCategoryAndBothDates)
{
    openPictureWindow();
    chooseCategory(QStringLiteral("Stufarium"));
    click(pictureWindow.get(), "cmdNew");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(pictureWindow->txtName->isEnabled()) << "a new picture can be described at once";
    // While a new picture is pending, the grid and category list are disabled and New and the load
    // button are hidden. Only Save or Cancel can end the edit.
    EXPECT_FALSE(pictureWindow->cxGrid1->isEnabled());
    EXPECT_FALSE(pictureWindow->cxLookupComboBox1->isEnabled());
    EXPECT_FALSE(pictureWindow->cmdNew->isVisibleTo(pictureWindow.get()));
    EXPECT_FALSE(pictureWindow->cmdBild->isVisibleTo(pictureWindow.get()));
    EXPECT_EQ(pictureWindow->comKategorie->currentText(), QStringLiteral("Stufarium"));
    type(pictureWindow.get(), "txtPIC_NAME", QStringLiteral("Bergkristall"));
    type(pictureWindow.get(), "txtCOPYRIGHT", QStringLiteral("© Hans Muster"));
    click(pictureWindow.get(), "cmdSave");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(editing());
    // TPIC was empty, so the new key is 0. The category comes from the shown list, both dates are
    // set, and content stays NULL until a file is loaded.
    EXPECT_EQ(count("select count(*) from TPIC where PICKEY = 0 and PICCATID = 1 and PIC_NAME = 'Bergkristall' "
                    "and ERSTELLT_AM is not null and MUTIERT_AM is not null and PIC_CONTENT is null"),
              1);
    EXPECT_EQ(cards(), QStringList{QStringLiteral("Bergkristall")});
    // After saving, the load button is back, since there is now a picture to load a file into.
    EXPECT_FALSE(pictureWindow->cmdBild->isHidden()) << "a picture to load a file into";
}

TEST_F(PictureWindow, SavingWithAnEmptiedCategoryKeepsTheNewPicturePending)
{
    openPictureWindow();
    click(pictureWindow.get(), "cmdNew");
    QComboBox *category = pictureWindow->comKategorie;
    category->setCurrentIndex(0);
    // Choosing entry 0 as a user would, through activated, leaves the picture without a category.
    emit category->activated(0);
    click(pictureWindow.get(), "cmdSave");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Sie müssen dem Bild eine Kategorie zuweisen.")});
    EXPECT_TRUE(editing());
    EXPECT_EQ(count("select count(*) from TPIC"), 0);
    // Cancel drops the unsaved picture: no cards, and the name field disabled again.
    click(pictureWindow.get(), "cmdCancel");
    EXPECT_FALSE(editing());
    EXPECT_EQ(pictureWindow->cxGrid1->count(), 0);
    EXPECT_FALSE(pictureWindow->txtName->isEnabled());
}

TEST_F(PictureWindow, TypingStartsAnEditThatCancelTakesBack)
{
    storePicture(2, QStringLiteral("Binntal"));
    openPictureWindow();
    // Typing alone starts the edit. Cancel restores both the field and the stored name.
    type(pictureWindow.get(), "txtPIC_NAME", QStringLiteral("Lengenbach"));
    EXPECT_TRUE(editing());
    click(pictureWindow.get(), "cmdCancel");
    EXPECT_FALSE(editing());
    EXPECT_EQ(pictureWindow->txtName->text(), QStringLiteral("Binntal"));
    EXPECT_EQ(scalar("select PIC_NAME from TPIC").toString(), QStringLiteral("Binntal"));
}

TEST_F(PictureWindow, ValuesTheDatabaseCannotHoldAreRefusedNamingTheField)
{
    storePicture(2, QStringLiteral("Binntal"));
    openPictureWindow();
    EXPECT_EQ(pictureWindow->txtName->maxLength(), 255);
    EXPECT_EQ(pictureWindow->txtCopyright->maxLength(), 100);
    struct Case {
        const char *editor;
        QString text;
        QString label;
    };
    // One case is too long for its column. The other holds characters the database is expected to
    // refuse. Each must produce one message naming its field label.
    const Case cases[] = {
        {"memPIC_DESC", QString(300, QLatin1Char('x')), QStringLiteral("Beschreibung")},
        {"txtPIC_NAME", QStringLiteral("Łódź"), QStringLiteral("Name")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.editor);
        messages.shown.clear();
        // Typed as the user's keyboard would deliver it (QTest types ASCII only).
        if (auto *line = pictureWindow->findChild<QLineEdit *>(QString::fromLatin1(c.editor))) {
            line->setText(c.text);
            emit line->textEdited(c.text);
        } else {
            type(pictureWindow.get(), c.editor, c.text);
        }
        click(pictureWindow.get(), "cmdSave");
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown.front().contains(c.label)) << messages.shown.front().toStdString();
        EXPECT_TRUE(editing()) << "the edit stays pending";
        // Cancelling after each case lets the next case start from the stored row.
        click(pictureWindow.get(), "cmdCancel");
    }
    EXPECT_EQ(scalar("select PIC_NAME from TPIC").toString(), QStringLiteral("Binntal"));
}

TEST_F(PictureWindow, DeletingAPictureTakesItsLinksAndLeavesTheCount)
{
    // With no picture shown, delete reports one message and asks nothing.
    click(pictureWindow.get(), "cmdDelete");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Kein Bild ausgewählt.")});
    messages.shown.clear();

    const int kept = storePicture(2, QStringLiteral("Binntal"));
    const int gone = storePicture(2, QStringLiteral("Gotthard"));
    storePicture(2, QStringLiteral("Lengenbach"));
    // Links in all three link tables point to the picture being deleted. Owner key 7 needs no
    // matching mineral or locality. One more link points to the picture that stays.
    linkPicture("T_MIN_PIC_LINK", "MIN_KEY", 0, 7, gone);
    linkPicture("T_FO_PIC_LINK", "FO_KEY", 0, 7, gone);
    linkPicture("T_SAMMLUNG_PIC_LINK", "SAMMLUNG_ITEM_KEY", 0, 7, gone);
    linkPicture("T_MIN_PIC_LINK", "MIN_KEY", 1, 7, kept);
    openPictureWindow();
    ASSERT_TRUE(data.tBilder.locate(QStringLiteral("PICKEY"), gone));

    // "No" leaves all three pictures. "Yes" then deletes the current one.
    messages.answer(false);
    click(pictureWindow.get(), "cmdDelete");
    EXPECT_EQ(messages.questions, QStringList{kDeleteQuestion});
    EXPECT_EQ(count("select count(*) from TPIC"), 3);

    messages.answer(true);
    click(pictureWindow.get(), "cmdDelete");
    EXPECT_EQ(cards(), (QStringList{QStringLiteral("Binntal"), QStringLiteral("Lengenbach")}));
    // The row after the deleted picture becomes current.
    EXPECT_EQ(pictureWindow->txtName->text(), QStringLiteral("Lengenbach")) << "the picture that followed";
    EXPECT_EQ(count(QStringLiteral("select count(*) from TPIC where PICKEY = %1").arg(gone)), 0);
    // Every link to the deleted picture is gone, in each of the three tables.
    for (const char *table : {"T_MIN_PIC_LINK", "T_FO_PIC_LINK", "T_SAMMLUNG_PIC_LINK"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where PIC_KEY = %2").arg(QString::fromLatin1(table)).arg(gone)), 0)
            << table;
    EXPECT_EQ(count("select count(*) from T_MIN_PIC_LINK"), 1) << "another picture's link stays";
    // The count label is not refreshed by deleting and still reads 3.
    EXPECT_EQ(pictureWindow->lblCount->text(), QStringLiteral("3 Bilder in dieser Kategorie vorhanden."))
        << "until a category is chosen again";
}

TEST_F(PictureWindow, ANewPictureThatTakesADeletedKeyIsLinkedToNothing)
{
    insertMineral(4, QStringLiteral("Quarz"));
    storePicture(1, QStringLiteral("Alt"));
    const int last = storePicture(1, QStringLiteral("Gelöscht"));
    // This mineral link goes away with the picture it points to.
    linkPicture("T_MIN_PIC_LINK", "MIN_KEY", 0, 4, last);
    openPictureWindow();
    chooseCategory(QStringLiteral("Stufarium"));
    ASSERT_TRUE(data.tBilder.locate(QStringLiteral("PICKEY"), last));
    messages.answer(true);
    click(pictureWindow.get(), "cmdDelete");
    click(pictureWindow.get(), "cmdNew");
    type(pictureWindow.get(), "txtPIC_NAME", QStringLiteral("Neu"));
    click(pictureWindow.get(), "cmdSave");
    // The new picture receives the deleted picture's key again. Because its link was deleted, the
    // mineral shows no pictures.
    EXPECT_EQ(scalar("select PICKEY from TPIC where PIC_NAME = 'Neu'").toInt(), last) << "the key is used again";
    minerals->ShowWithSelect(kSelectAllMinerals);
    EXPECT_EQ(minerals->qryBilder.rowCount(), 0) << "the mineral does not get the new picture";
}

TEST_F(PictureWindow, LoadingAFileStoresItsBytesAndItsThumbnailTogether)
{
    const int key = storePicture(2, QStringLiteral("Binntal"));
    openPictureWindow();
    const QByteArray bytes = jpeg({400, 300}, Qt::darkRed);
    folder.write(QStringLiteral("neu.jpg"), bytes);

    // An empty answer cancels. Exactly one Open question with the JPEG filter and suffix jpg is
    // asked, and nothing is stored.
    answerFileDialogs({});
    click(pictureWindow.get(), "cmdBild");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filter, QStringLiteral("JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg)"));
    EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("jpg"));
    EXPECT_EQ(asked[0].purpose, ui::FileQuestion::Purpose::Open);
    EXPECT_NE(scalar("select PIC_CONTENT from TPIC").toByteArray(), bytes) << "cancelled: nothing stored";

    answerFileDialogs(folder.file(QStringLiteral("neu.jpg")));
    click(pictureWindow.get(), "cmdBild");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    // Content is stored as the file's exact bytes, and the thumbnail equals image::makeThumbnail
    // of those bytes.
    EXPECT_EQ(scalar("select PIC_CONTENT from TPIC").toByteArray(), bytes);
    EXPECT_EQ(scalar("select PIC_THUMB from TPIC").toByteArray(), image::makeThumbnail(bytes));
    EXPECT_EQ(scalar("select PIC_NAME from TPIC").toString(), QStringLiteral("Binntal")) << "the name is kept";
    EXPECT_FALSE(editing());
    // The current row stays on the same key and already holds the new thumbnail, without reopening
    // the list.
    EXPECT_EQ(data.tBilder.value(QStringLiteral("PICKEY")).toInt(), key);
    EXPECT_EQ(data.tBilder.value(QStringLiteral("PIC_THUMB")).toByteArray(), image::makeThumbnail(bytes))
        << "the card shows the new thumbnail";
}

TEST_F(PictureWindow, AFileThatMakesNoThumbnailChangesNothing)
{
    storePicture(2, QStringLiteral("Binntal"));
    openPictureWindow();
    const QByteArray content = scalar("select PIC_CONTENT from TPIC").toByteArray();
    const QByteArray thumbnail = scalar("select PIC_THUMB from TPIC").toByteArray();
    // Two files that give no thumbnail: text named .jpg, and a 1000 by 3 JPEG. Each must raise one
    // message and leave content and thumbnail as they were.
    for (const auto &[name, bytes] : {std::pair{"text.jpg", QByteArray("kein Bild")}, std::pair{"flach.jpg", jpeg({1000, 3})}}) {
        SCOPED_TRACE(name);
        messages.shown.clear();
        folder.write(QString::fromLatin1(name), bytes);
        answerFileDialogs(folder.file(QString::fromLatin1(name)));
        click(pictureWindow.get(), "cmdBild");
        EXPECT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(scalar("select PIC_CONTENT from TPIC").toByteArray(), content);
        EXPECT_EQ(scalar("select PIC_THUMB from TPIC").toByteArray(), thumbnail);
        EXPECT_FALSE(editing());
    }
    // shown is cleared in every round, so this sees only the flat picture's message.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Invalid Height")});
}

TEST_F(PictureWindow, CloseButtonAsksItsOwnQuestionOnceWhileEditing)
{
    storePicture(2, QStringLiteral("Binntal"));
    openPictureWindow();
    type(pictureWindow.get(), "txtPIC_NAME", QStringLiteral("Anders"));
    messages.answer(false);
    // "No" keeps the window open and the edit pending, after exactly one kUnsaved question.
    click(pictureWindow.get(), "btnEnd");
    EXPECT_EQ(messages.questions, QStringList{kUnsaved});
    EXPECT_TRUE(pictureWindow->isVisible());
    EXPECT_TRUE(editing());

    messages.answer(true);
    click(pictureWindow.get(), "btnEnd");
    // "Yes" closes the window and drops the edit. Closing must not then ask the shared close
    // question, so the list holds only the two kUnsaved questions. The stored name is unchanged.
    EXPECT_EQ(messages.questions, (QStringList{kUnsaved, kUnsaved})) << "no second question";
    EXPECT_FALSE(pictureWindow->isVisible());
    EXPECT_FALSE(editing());
    EXPECT_EQ(scalar("select PIC_NAME from TPIC").toString(), QStringLiteral("Binntal"));

    openPictureWindow();
    // Without a pending edit, btnEnd closes at once and no question is added.
    click(pictureWindow.get(), "btnEnd");
    EXPECT_FALSE(pictureWindow->isVisible()) << "browsing: closed at once";
    EXPECT_EQ(messages.questions.size(), 2);
}

TEST_F(PictureWindow, ClosingOtherwiseAsksTheSharedQuestion)
{
    storePicture(2, QStringLiteral("Binntal"));
    openPictureWindow();
    type(pictureWindow.get(), "txtPIC_NAME", QStringLiteral("Anders"));
    messages.answer(false);
    // close() runs the general close path, which asks engine.CloseQuestion. After "yes", tBilder
    // is back in Browse.
    pictureWindow->close();
    EXPECT_EQ(messages.questions, QStringList{engine.CloseQuestion});
    EXPECT_TRUE(pictureWindow->isVisible());
    EXPECT_TRUE(editing());
    messages.answer(true);
    pictureWindow->close();
    EXPECT_FALSE(pictureWindow->isVisible());
    EXPECT_FALSE(editing());
    EXPECT_EQ(data.tBilder.state(), fb::DataSet::State::Browse);
}

TEST_F(PictureWindow, AnotherWindowReopeningThePicturesShowsItsCategoryHere)
{
    storePicture(2, QStringLiteral("Binntal"));
    storePicture(1, QStringLiteral("Quarz"));
    storePicture(1, QStringLiteral("Calcit"));
    openPictureWindow();
    whenModal([this](QDialog &) {
        pictureSelect->comCat->setCurrentText(QStringLiteral("Stufarium"));
        pictureSelect->comCatPropertiesCloseUp();
        pictureSelect->cmdCancel->click();
    });
    // The dialog is opened for Fundorte, but the user switches it to Stufarium and cancels. The
    // open picture window follows that switch.
    dialogs::pickPicture(QStringLiteral("Fundorte"));
    EXPECT_EQ(pictureWindow->cxLookupComboBox1->currentText(), QStringLiteral("Stufarium"));
    EXPECT_EQ(pictureWindow->lblCount->text(), QStringLiteral("2 Bilder in dieser Kategorie vorhanden."));
    EXPECT_EQ(cards(), (QStringList{QStringLiteral("Calcit"), QStringLiteral("Quarz")}));
}

TEST_F(PictureWindow, CardsInViewShowTheirThumbnails)
{
    storePicture(2, QStringLiteral("Binntal"));
    storePicture(2, QStringLiteral("Lengenbach"));
    openPictureWindow();
    pictureWindow->resize(640, 560);
    PictureCards *cards = pictureWindow->cxGrid1;
    ASSERT_EQ(cards->count(), 2);
    // Painting the viewport off screen is what the test expects to load each visible card's
    // thumbnail.
    cards->viewport()->grab(); // paints, as the screen does
    for (int i = 0; i < cards->count(); ++i) {
        EXPECT_FALSE(cards->item(i)->icon().isNull()) << cards->item(i)->text().toStdString();
        // Each card rect must be at least as tall as the icon, so the thumbnail is not clipped.
        EXPECT_GE(cards->visualItemRect(cards->item(i)).height(), cards->iconSize().height()) << "room for the thumbnail";
    }
}

TEST_F(PictureWindow, CardsOfALargeCategoryAreLoadedAsTheUserScrolls)
{
    // 300 pictures without content, named with zero-padded numbers from Bild 000 to Bild 299.
    for (int key = 0; key < 300; ++key)
        exec(QStringLiteral("insert into TPIC (PICKEY, PICCATID, PIC_NAME) values (%1, 1, 'Bild %2')")
                 .arg(key)
                 .arg(key, 3, 10, QLatin1Char('0')));
    pictureWindow->resize(640, 560);
    data.ReopenLookups();
    // The category is located on the list and shown through ShowCategoryOfList, bypassing the
    // combo box.
    ASSERT_TRUE(picturedata::locateCategory(QStringLiteral("Stufarium")));
    pictureWindow->ShowCategoryOfList();
    QCoreApplication::processEvents();
    PictureCards *cards = pictureWindow->cxGrid1;
    EXPECT_EQ(pictureWindow->lblCount->text(), QStringLiteral("300 Bilder in dieser Kategorie vorhanden."));
    EXPECT_GT(cards->count(), 0);
    EXPECT_LT(cards->count(), 300) << "not every row at once";
    // Only part of the 300 rows is fetched at first, and the cards mirror exactly the rows fetched
    // so far.
    EXPECT_EQ(cards->count(), data.tBilder.rowCount());
    int before = cards->count();
    // Scrolling to the bottom is repeated up to 20 times. The card count must never shrink and
    // must reach 300.
    for (int i = 0; i < 20 && cards->count() < 300; ++i) {
        cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        EXPECT_GE(cards->count(), before);
        before = cards->count();
    }
    EXPECT_EQ(cards->count(), 300) << "scrolled to the end";
    EXPECT_EQ(cards->item(299)->text(), QStringLiteral("Bild 299"));
}

} // namespace
