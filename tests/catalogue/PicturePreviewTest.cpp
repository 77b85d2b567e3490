#include "tests/catalogue/PictureFixture.h"

namespace {

class PicturePreview : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        // Every picture goes into category 1, so all of them appear in one card list.
        insertCategory(1, QStringLiteral("Stufarium"));
    }
    // Opens the picture window on the pictures and the preview on the card of that row.
    void previewCard(int row)
    {
        openPictureWindow();
        pictureWindow->cxGrid1->setCurrentRow(row);
        // The handler is called directly, after the row has been set as a click would set it.
        pictureWindow->cxGrid1DBCardView2CellClick();
    }
    QString heading() const { return preview->lblTitle->text(); }
};

TEST_F(PicturePreview, ShowsTheCardsPictureWithNameAndCopyright)
{
    storePicture(1, QStringLiteral("Adular"), {120, 90}, QStringLiteral("© Anna Beispiel"));
    storePicture(1, QStringLiteral("Bergkristall"), {3000, 2000});
    preview->resize(640, 520);
    previewCard(0);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->PreviewSource, 1);
    EXPECT_EQ(heading(), QStringLiteral("Bildvorschau: Adular"));
    EXPECT_EQ(preview->lblCopyright->text(), QStringLiteral("© Anna Beispiel"));
    // A 120 by 90 picture in a 640 by 520 window keeps its own size.
    EXPECT_EQ(preview->imgPreview->shown().size(), QSize(120, 90)) << "a small picture is never enlarged";
    // The first row is current, so there is nothing before it. Next stays enabled.
    EXPECT_FALSE(preview->cmdPrev->isEnabled()) << "the list was just opened";
    EXPECT_TRUE(preview->cmdNext->isEnabled());
    EXPECT_GE(preview->minimumWidth(), 395);
    EXPECT_GE(preview->minimumHeight(), 308);
}

TEST_F(PicturePreview, ALargePictureIsFittedWithItsProportionsAndRefittedOnResize)
{
    storePicture(1, QStringLiteral("Bergkristall"), {3000, 2000});
    preview->resize(640, 520);
    previewCard(0);
    const QSize area = preview->imgPreview->size();
    QSize shown = preview->imgPreview->shown().size();
    // For 3000 by 2000 (ratio 1.5) in an area of 600 by 450, filling the height would need a width
    // of 675. So the width fills, giving 600 by 400.
    EXPECT_TRUE(shown.width() == area.width() || shown.height() == area.height()) << "fills one side";
    EXPECT_LE(shown.width(), area.width());
    EXPECT_LE(shown.height(), area.height());
    EXPECT_NEAR(double(shown.width()) / shown.height(), 1.5, 0.02);

    preview->resize(1000, 800);
    // Events are processed, so the resize reaches the preview area before the image is measured
    // again.
    QCoreApplication::processEvents();
    const QSize bigger = preview->imgPreview->shown().size();
    EXPECT_GT(bigger.width(), shown.width());
    // The refit must equal what PreviewArea::fitted gives for the area's new size.
    EXPECT_EQ(bigger, PreviewArea::fitted({3000, 2000}, preview->imgPreview->size()));
}

TEST_F(PicturePreview, StepsThroughTheSourceListMovingItsCard)
{
    storePicture(1, QStringLiteral("A"));
    storePicture(1, QStringLiteral("B"));
    storePicture(1, QStringLiteral("C"));
    // Starting on B, the middle row, leaves Prev enabled.
    previewCard(1);
    EXPECT_TRUE(preview->cmdPrev->isEnabled());
    click(preview.get(), "cmdNext");
    EXPECT_EQ(heading(), QStringLiteral("Bildvorschau: C"));
    EXPECT_EQ(pictureWindow->cxGrid1->currentRow(), 2) << "the window's card moves along";
    // Next stays enabled on C, the last row. Only a step past the end finds it: the heading stays
    // C, the row stays 2 and Next is disabled.
    EXPECT_TRUE(preview->cmdNext->isEnabled()) << "the end is found by a step only";

    click(preview.get(), "cmdNext");
    EXPECT_EQ(heading(), QStringLiteral("Bildvorschau: C")) << "the last picture stays";
    EXPECT_EQ(data.tBilder.currentRow(), 2);
    EXPECT_FALSE(preview->cmdNext->isEnabled());
    EXPECT_TRUE(preview->cmdPrev->isEnabled());

    click(preview.get(), "cmdPrev");
    // Two steps go back from C to A and enable Next again. A third step at A disables Prev and
    // leaves row 0 current.
    click(preview.get(), "cmdPrev");
    EXPECT_EQ(heading(), QStringLiteral("Bildvorschau: A"));
    EXPECT_TRUE(preview->cmdNext->isEnabled());
    click(preview.get(), "cmdPrev");
    EXPECT_FALSE(preview->cmdPrev->isEnabled());
    EXPECT_EQ(pictureWindow->cxGrid1->currentRow(), 0);
}

TEST_F(PicturePreview, APictureWithoutContentShowsAnEmptyArea)
{
    // Inserted with no PIC_CONTENT. The preview must show the heading and an empty image without
    // raising a message.
    exec("insert into TPIC (PICKEY, PICCATID, PIC_NAME) values (0, 1, 'Noch leer')");
    previewCard(0);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(heading(), QStringLiteral("Bildvorschau: Noch leer"));
    EXPECT_TRUE(preview->imgPreview->shown().isNull());
}

TEST_F(PicturePreview, StepsAreRefusedWhileTheSourceListIsEdited)
{
    storePicture(1, QStringLiteral("A"));
    storePicture(1, QStringLiteral("B"));
    previewCard(0);
    // Typing in the picture window starts an edit. The step is then refused with one message, the
    // row stays and the edit stays unposted.
    type(pictureWindow.get(), "txtPIC_NAME", QStringLiteral("Anders"));
    click(preview.get(), "cmdNext");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(data.tBilder.currentRow(), 0);
    EXPECT_TRUE(data.tBilder.isEditing()) << "the edit is not posted behind the user's back";
}

TEST_F(PicturePreview, SaveWritesTheStoredBytesAndTheOtherEntriesChangeOnlyTheDisplay)
{
    storePicture(1, QStringLiteral("A"), {200, 100});
    previewCard(0);
    // The stored bytes are read before saving, so the written file can be compared byte for byte.
    const QByteArray stored = scalar("select PIC_CONTENT from TPIC").toByteArray();
    answerFileDialogs(folder.file(QStringLiteral("kopie.jpg")));
    // Saving asks one Save dialog and writes exactly the stored content.
    preview->imgPreview->save();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].purpose, ui::FileQuestion::Purpose::Save);
    EXPECT_EQ(testsupport::readFile(folder.file(QStringLiteral("kopie.jpg"))), stored);

    preview->imgPreview->remove();
    EXPECT_TRUE(preview->imgPreview->shown().isNull());
    const QByteArray other = jpeg({50, 50}, Qt::yellow);
    folder.write(QStringLiteral("anders.jpg"), other);
    answerFileDialogs(folder.file(QStringLiteral("anders.jpg")));
    // Remove and load change only what the area shows. A 50 by 50 file is displayed while TPIC
    // keeps its stored bytes.
    preview->imgPreview->load();
    EXPECT_EQ(preview->imgPreview->shown().size(), QSize(50, 50));
    EXPECT_EQ(scalar("select PIC_CONTENT from TPIC").toByteArray(), stored) << "the database is untouched";
}

} // namespace
