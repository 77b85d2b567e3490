/*
 * Tests linking pictures to minerals and localities from those windows: adding through the picture
 * select dialog, removing a link, editing its description, and the interplay with the picture
 * window and the preview. SetUp stores three categories with one picture each, plus mineral 4 and
 * locality 6. It then shows both windows on all rows, so each has a current owner to link to.
 * Answers to modal dialogs are registered with whenModal before the click that opens them. Answers
 * to questions are queued with messages.answer before the click that asks.
 */
#include "tests/catalogue/PictureFixture.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The wording is the same as the picture window's delete question. The count of questions asked
// tells the two cases apart.
const QString kRemoveQuestion = QStringLiteral("Wollen Sie das ausgewählte Bild wirklich löschen?");

class PictureLinks : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        insertCategory(1, QStringLiteral("Stufarium"));
        insertCategory(2, QStringLiteral("Fundorte"));
        insertCategory(3, QStringLiteral("Allgemein"));
        quarz = storePicture(1, QStringLiteral("Quarz"));
        binntal = storePicture(2, QStringLiteral("Binntal"));
        storePicture(3, QStringLiteral("Übersicht"));
        insertMineral(4, QStringLiteral("Quarz"));
        insertLocality(6, QStringLiteral("Binntal"));
        // Lookups are reopened after the categories exist and before the windows show, so the
        // select dialog can list them.
        data.ReopenLookups();
        minerals->ShowWithSelect(kSelectAllMinerals);
        localities->ShowWithSelect(kSelectAllLocalities);
    }
    // "Bild zu … hinzufügen", confirming the first card with a description; returns the category shown.
    QString addPicture(QWidget *window, const QString &description = {})
    {
        QString category;
        whenModal([this, description, &category](QDialog &) {
            category = pictureSelect->comCat->currentText();
            pictureSelect->txtDescr->setPlainText(description);
            pictureSelect->cmdOK->click();
        });
        click(window, "cmdAddPic");
        return category;
    }
    static QStringList names(fb::DataSet &list)
    {
        QStringList found;
        list.fetchAll();
        for (int row = 0; row < list.rowCount(); ++row)
            found << list.value(row, list.fieldIndex(QStringLiteral("PIC_NAME"))).toString();
        return found;
    }

    int quarz = 0;
    int binntal = 0;
};

TEST_F(PictureLinks, AddingStartsOnTheOwnersCategoryAndTheFirstLinkGetsIdZero)
{
    // The mineral window opens the dialog on Stufarium, whose only card is Quarz. The link table
    // is empty, so the first link gets ID 0.
    EXPECT_EQ(addPicture(minerals.get(), QStringLiteral("Spitze")), QStringLiteral("Stufarium"));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_MIN_PIC_LINK where ID = 0 and MIN_KEY = 4 and PIC_KEY = %1 "
                                   "and DESCR = 'Spitze'").arg(quarz)),
              1);
    EXPECT_EQ(names(minerals->qryBilder), QStringList{QStringLiteral("Quarz")});
    EXPECT_EQ(minerals->findChild<QLabel *>("lblPicDescr")->text(), QStringLiteral("Spitze"));

    // With no description typed, DESCR stays NULL. T_FO_PIC_LINK numbers its links on its own, so
    // this one also starts at ID 0.
    EXPECT_EQ(addPicture(localities.get()), QStringLiteral("Fundorte"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from T_FO_PIC_LINK where ID = 0 and FO_KEY = 6 and PIC_KEY = %1 "
                                   "and DESCR is null").arg(binntal)),
              1);

    // Linking Quarz to the same mineral again is accepted. The mineral table now holds IDs 0 and
    // 1, so the maximum is 1.
    addPicture(minerals.get());
    EXPECT_EQ(names(minerals->qryBilder), (QStringList{QStringLiteral("Quarz"), QStringLiteral("Quarz")}))
        << "the same picture may be linked twice";
    EXPECT_EQ(scalar("select max(ID) from T_MIN_PIC_LINK").toInt(), 1);
}

TEST_F(PictureLinks, OnceThePictureWindowShowsACategoryPickingStartsThere)
{
    openPictureWindow();
    pictureWindow->cxLookupComboBox1->setCurrentText(QStringLiteral("Allgemein"));
    // Once the picture window shows Allgemein, the dialog opens there instead of on the owner's
    // category. Its only card is Übersicht.
    pictureWindow->cxLookupComboBox1PropertiesCloseUp();
    EXPECT_EQ(addPicture(minerals.get()), QStringLiteral("Allgemein"));
    EXPECT_EQ(names(minerals->qryBilder), QStringList{QStringLiteral("Übersicht")});
}

TEST_F(PictureLinks, RemovingALinkKeepsThePicture)
{
    // With no links, removing shows only a message naming the kind of owner, and asks no question.
    click(minerals.get(), "cmdDeletePic");
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Diesem Mineral sind keine Bilder zugewiesen.")});
    click(localities.get(), "cmdDeletePic");
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Diesem Fundort sind keine Bilder zugewiesen."));
    messages.shown.clear();

    linkPicture("T_MIN_PIC_LINK", "MIN_KEY", 0, 4, quarz);
    // Showing again reloads qryBilder, so the link inserted straight into the table becomes
    // current.
    minerals->ShowWithSelect(kSelectAllMinerals);
    // The first "no" keeps the link after the single question. The following "yes" removes it. The
    // TPIC row with its category stays.
    messages.answer(false);
    click(minerals.get(), "cmdDeletePic");
    EXPECT_EQ(messages.questions, QStringList{kRemoveQuestion});
    EXPECT_EQ(count("select count(*) from T_MIN_PIC_LINK"), 1);
    messages.answer(true);
    click(minerals.get(), "cmdDeletePic");
    EXPECT_EQ(count("select count(*) from T_MIN_PIC_LINK"), 0);
    EXPECT_TRUE(names(minerals->qryBilder).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TPIC where PICKEY = %1 and PICCATID = 1").arg(quarz)), 1);
}

TEST_F(PictureLinks, ChangingADescriptionKeepsThatLinkCurrent)
{
    linkPicture("T_FO_PIC_LINK", "FO_KEY", 0, 6, binntal, QStringLiteral("alt"));
    linkPicture("T_FO_PIC_LINK", "FO_KEY", 1, 6, quarz, QStringLiteral("zweites"));
    localities->ShowWithSelect(kSelectAllLocalities);
    // Moves to the second link, so the dialog must edit ID 1 and not the first link.
    ASSERT_TRUE(localities->qryBilder.locate(QStringLiteral("ID"), 1));
    whenModal([this](QDialog &) {
        EXPECT_EQ(changeDescr->txtDescr->toPlainText(), QStringLiteral("zweites"));
        EXPECT_EQ(changeDescr->MaxLength, 255);
        changeDescr->txtDescr->setPlainText(QStringLiteral("Blick ins Tal"));
        changeDescr->cmdSave->click();
    });
    click(localities.get(), "cmdChangeDescPic");
    EXPECT_EQ(scalar("select DESCR from T_FO_PIC_LINK where ID = 1").toString(), QStringLiteral("Blick ins Tal"));
    EXPECT_EQ(scalar("select DESCR from T_FO_PIC_LINK where ID = 0").toString(), QStringLiteral("alt"));
    // After saving, the list still stands on link 1 and the label shows the new text.
    EXPECT_EQ(localities->qryBilder.value(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(localities->findChild<QLabel *>("lblPicDescr")->text(), QStringLiteral("Blick ins Tal"));
}

TEST_F(PictureLinks, AddingWhileThePictureWindowEditsKeepsThatEdit)
{
    openPictureWindow();
    // Typing starts an edit in the picture window. Hiding the window leaves that edit pending.
    type(pictureWindow.get(), "txtPIC_NAME", QStringLiteral("Umbenannt"));
    pictureWindow->hide();
    // Adding is refused without opening the dialog: one message naming "Bilder verwalten", the
    // window brought back, the typed name kept and no link written.
    EXPECT_FALSE(opensDialog([this] { click(minerals.get(), "cmdAddPic"); }));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.front().contains(QStringLiteral("Bilder verwalten")));
    EXPECT_TRUE(pictureWindow->isVisible()) << "brought to the front";
    EXPECT_TRUE(data.tBilder.isEditing());
    EXPECT_EQ(pictureWindow->txtName->text(), QStringLiteral("Umbenannt"));
    EXPECT_EQ(count("select count(*) from T_MIN_PIC_LINK"), 0);
}

TEST_F(PictureLinks, ADeletedPictureLeavesEveryOwnersList)
{
    linkPicture("T_MIN_PIC_LINK", "MIN_KEY", 0, 4, binntal);
    linkPicture("T_FO_PIC_LINK", "FO_KEY", 0, 6, binntal);
    openPictureWindow();
    pictureWindow->cxLookupComboBox1->setCurrentText(QStringLiteral("Fundorte"));
    pictureWindow->cxLookupComboBox1PropertiesCloseUp();
    // Binntal belongs to category 2, so the window must show Fundorte before that row can be
    // located.
    ASSERT_TRUE(data.tBilder.locate(QStringLiteral("PICKEY"), binntal));
    messages.answer(true);
    click(pictureWindow.get(), "cmdDelete");
    // Both owners are shown again to reload their picture lists, which must no longer hold the
    // deleted picture.
    minerals->ShowWithSelect(kSelectAllMinerals);
    localities->ShowWithSelect(kSelectAllLocalities);
    EXPECT_TRUE(names(minerals->qryBilder).isEmpty());
    EXPECT_TRUE(names(localities->qryBilder).isEmpty());
}

TEST_F(PictureLinks, DoubleClickOnACardPreviewsItAndStepsMoveThatWindowsCard)
{
    linkPicture("T_MIN_PIC_LINK", "MIN_KEY", 0, 4, quarz);
    linkPicture("T_MIN_PIC_LINK", "MIN_KEY", 1, 4, binntal);
    minerals->ShowWithSelect(kSelectAllMinerals);
    auto *cards = minerals->findChild<PictureCards *>("cxGrid1DBCardView2");
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), 2);
    // Card 0 is Binntal even though Quarz was linked first, so card order does not follow link ID.
    emit cards->itemDoubleClicked(cards->item(0));
    EXPECT_TRUE(preview->isVisible());
    // Cards of the mineral window set source 3. Those of the locality window set 2, checked below.
    EXPECT_EQ(preview->PreviewSource, 3);
    EXPECT_EQ(preview->lblTitle->text(), QStringLiteral("Bildvorschau: Binntal"));
    // Stepping in the preview also moves the mineral window's current card to row 1.
    click(preview.get(), "cmdNext");
    EXPECT_EQ(preview->lblTitle->text(), QStringLiteral("Bildvorschau: Quarz"));
    EXPECT_EQ(cards->currentRow(), 1);

    auto *localityCards = localities->findChild<PictureCards *>("cxGrid1DBCardView2");
    linkPicture("T_FO_PIC_LINK", "FO_KEY", 0, 6, quarz);
    // The locality list is reloaded after the new link before its first card is double-clicked.
    localities->ShowWithSelect(kSelectAllLocalities);
    emit localityCards->itemDoubleClicked(localityCards->item(0));
    EXPECT_EQ(preview->PreviewSource, 2);
}

} // namespace
