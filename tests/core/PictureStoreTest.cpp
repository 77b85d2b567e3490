/*
 * Tests how PictureStore writes pictures into TPIC and how it removes them again. A picture is
 * prepared from bytes or from a file, and the thumbnail is made at that point, so a file that
 * cannot be thumbnailed is refused before anything reaches the database. add stores the unchanged
 * bytes, their thumbnail and the row's texts under the next key, starting at 0. assign replaces
 * content and thumbnail as a pair, and remove also deletes the picture's rows in the three link
 * tables. Triggers created during a test make the database refuse a write; the tests then check
 * that no half-done change survives a later commit.
 */
#include "core/MainData.h"
#include "core/PictureStore.h"
#include "core/schema/Schema.h"
#include "platform/image/ImageError.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/Thumbnail.h"
#include "tests/support/TestDatabase.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Builds a solid-colour RGB32 image of the given size and encodes it as JPEG at quality 80.
QByteArray jpeg(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return image::encodeJpeg(picture, 80);
}

// A NewPicture that has only a name; every other field keeps its default.
NewPicture named(const QString &name)
{
    NewPicture row;
    row.name = name;
    return row;
}

class PictureStoreTest : public ::testing::Test {
protected:
    void SetUp() override { data.Connect(testsupport::freshDatabase(folder, schema::kCurrentVersion).database); }

    // Runs the SQL on the module's query and commits at once, so later statements see the change.
    void exec(const QString &sql)
    {
        data.RunQry(sql);
        data.Commit();
    }
    // Reads through a statement of its own, so the module's query is left alone; it returns a null
    // QVariant when no row comes back.
    QVariant scalar(const QString &sql)
    {
        fb::Statement statement(data.MinDB, sql);
        statement.execute();
        return statement.fetch() ? statement.value(0) : QVariant();
    }
    // DDL needs a transaction of its own before later statements see it.
    void ddl(const QString &sql)
    {
        data.MinDB.executeImmediate(sql);
        data.MinDB.commitAndRestart();
    }
    // Links the picture to locality, mineral and collection item 1, using the picture key also as
    // the link ID, so two different pictures never collide in a link table.
    void linkEverywhere(int picture)
    {
        exec(QStringLiteral("insert into T_MIN_PIC_LINK (ID, MIN_KEY, PIC_KEY) values (%1, 1, %1)").arg(picture));
        exec(QStringLiteral("insert into T_FO_PIC_LINK (ID, FO_KEY, PIC_KEY) values (%1, 1, %1)").arg(picture));
        exec(QStringLiteral("insert into T_SAMMLUNG_PIC_LINK (ID, SAMMLUNG_ITEM_KEY, PIC_KEY) values (%1, 1, %1)").arg(picture));
    }
    // Counts the picture's rows across all three link tables; 3 means it is linked everywhere.
    int links(int picture)
    {
        int total = 0;
        for (const char *table : {"T_MIN_PIC_LINK", "T_FO_PIC_LINK", "T_SAMMLUNG_PIC_LINK"})
            total += scalar(QStringLiteral("select count(*) from %1 where PIC_KEY = %2").arg(QString::fromLatin1(table)).arg(picture)).toInt();
        return total;
    }

    testsupport::TempFolder folder;
    TMainDataModule data;
    // Declared after data, so the module already exists when the store is handed its database.
    PictureStore store{data.MinDB};
};

} // namespace

TEST_F(PictureStoreTest, AddsTheFirstPictureUnderKeyZeroWithItsBytesUnchangedAndItsThumbnail)
{
    const QByteArray bytes = jpeg({300, 200}, Qt::darkGreen);
    // The second field is left empty and must reach PIC_DESC as NULL; the category 4 must reach
    // PICCATID.
    const int key = store.add({QStringLiteral("Quarz"), {}, QStringLiteral("© Sammler"), 4}, PreparedPicture::fromBytes(bytes));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(scalar("select PIC_CONTENT from TPIC where PICKEY = 0").toByteArray(), bytes);
    EXPECT_EQ(scalar("select PIC_THUMB from TPIC where PICKEY = 0").toByteArray(), image::makeThumbnail(bytes));
    EXPECT_EQ(scalar("select PIC_NAME from TPIC where PICKEY = 0").toString(), QStringLiteral("Quarz"));
    EXPECT_TRUE(scalar("select PIC_DESC from TPIC where PICKEY = 0").isNull()) << "an empty text is NULL";
    EXPECT_EQ(scalar("select PICCATID from TPIC where PICKEY = 0").toInt(), 4);
    // The second picture added gets key 1.
    EXPECT_EQ(store.add(named(QStringLiteral("Calcit")), PreparedPicture::fromBytes(bytes)), 1);
}

TEST_F(PictureStoreTest, FilesThatMakeNoThumbnailAreRefusedBeforeAnythingIsStored)
{
    const QByteArray good = jpeg({64, 48}, Qt::red);
    // Real PNG bytes saved under a .jpg name must be refused too, so the check goes by content,
    // not by file name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message; // part of the message, when it is fixed
    };
    const Case cases[] = {
        {"text.jpg", "Dies ist kein Bild.", nullptr},
        {"png.jpg", png, nullptr},
        {"truncated.jpg", good.left(good.size() / 2), nullptr},
        {"empty.jpg", QByteArray(), nullptr},
        {"flat.jpg", jpeg({1000, 3}, Qt::blue), "Invalid Height"},
        {"tall.jpg", jpeg({3, 1000}, Qt::blue), "Invalid Width"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(QString::fromLatin1(c.name), c.bytes);
        try {
            PreparedPicture::fromFile(folder.file(QString::fromLatin1(c.name)));
            ADD_FAILURE() << "accepted";
        } catch (const image::ImageError &error) {
            EXPECT_FALSE(std::string(error.what()).empty());
            if (c.message) {
                EXPECT_EQ(std::string(error.what()), c.message);
            }
        }
    }
    // A file that does not exist fails with runtime_error.
    EXPECT_THROW(PreparedPicture::fromFile(folder.file(QStringLiteral("missing.jpg"))), std::runtime_error);
}

TEST_F(PictureStoreTest, AssigningReplacesThumbnailAndContentTogether)
{
    const QByteArray before = jpeg({200, 100}, Qt::red);
    const int key = store.add(named(QStringLiteral("Fluorit")), PreparedPicture::fromBytes(before));
    const QByteArray after = jpeg({100, 200}, Qt::blue);
    // Replaces the content with a picture of a different size, so a thumbnail left behind would no
    // longer match.
    store.assign(key, PreparedPicture::fromBytes(after));
    EXPECT_EQ(scalar("select PIC_CONTENT from TPIC where PICKEY = 0").toByteArray(), after);
    EXPECT_EQ(scalar("select PIC_THUMB from TPIC where PICKEY = 0").toByteArray(), image::makeThumbnail(after));
}

TEST_F(PictureStoreTest, AFailureWhileWritingTheContentLeavesTheOldPair)
{
    const QByteArray before = jpeg({200, 100}, Qt::red);
    const int key = store.add(named(QStringLiteral("Fluorit")), PreparedPicture::fromBytes(before));
    // The content is refused after the thumbnail would have been written.
    ddl("CREATE EXCEPTION E_CONTENT_REFUSED 'Inhalt abgelehnt'");
    // Refuses any update that changes the content's length, so assign fails with the new pair not
    // written.
    ddl("CREATE TRIGGER TPIC_REFUSE_CONTENT FOR TPIC BEFORE UPDATE AS BEGIN "
        "IF (OCTET_LENGTH(NEW.PIC_CONTENT) IS DISTINCT FROM OCTET_LENGTH(OLD.PIC_CONTENT)) THEN EXCEPTION E_CONTENT_REFUSED; END");
    EXPECT_ANY_THROW(store.assign(key, PreparedPicture::fromBytes(jpeg({100, 300}, Qt::blue))));
    data.Commit(); // whatever another save would commit later
    // Even after a later commit, both the old content and its matching thumbnail must still be
    // there; assign must leave no thumbnail change pending in the transaction.
    EXPECT_EQ(scalar("select PIC_CONTENT from TPIC where PICKEY = 0").toByteArray(), before);
    EXPECT_EQ(scalar("select PIC_THUMB from TPIC where PICKEY = 0").toByteArray(), image::makeThumbnail(before));
}

TEST_F(PictureStoreTest, ADeletedPictureTakesItsLinksAlongSoItsKeyComesBackUnlinked)
{
    const PreparedPicture picture = PreparedPicture::fromBytes(jpeg({30, 20}, Qt::gray));
    store.add(named(QStringLiteral("Erster")), picture);
    const int last = store.add(named(QStringLiteral("Zweiter")), picture);
    linkEverywhere(0);
    linkEverywhere(last);
    // Removes the newer picture, key 1, which is linked in all three tables.
    store.remove(last);
    EXPECT_EQ(links(last), 0);
    EXPECT_EQ(links(0), 3) << "the other picture keeps its links";
    // With key 1 gone, the next add takes key 1 again, and no link may still point to it.
    const int next = store.add(named(QStringLiteral("Neu")), picture);
    EXPECT_EQ(next, last) << "the key is taken again";
    EXPECT_EQ(links(next), 0) << "and the new picture is linked to nothing";
}

TEST_F(PictureStoreTest, AFailedDeleteKeepsPictureAndLinks)
{
    store.add(named(QStringLiteral("Bleibt")), PreparedPicture::fromBytes(jpeg({30, 20}, Qt::gray)));
    linkEverywhere(0);
    ddl("CREATE EXCEPTION E_DELETE_REFUSED 'Löschen abgelehnt'");
    // The delete is refused for every TPIC row, so remove fails only after its link deletions
    // could already have run.
    ddl("CREATE TRIGGER TPIC_REFUSE_DELETE FOR TPIC BEFORE DELETE AS BEGIN EXCEPTION E_DELETE_REFUSED; END");
    EXPECT_ANY_THROW(store.remove(0));
    data.Commit();
    EXPECT_EQ(scalar("select count(*) from TPIC").toInt(), 1);
    // After the failed remove and a later commit, the picture and all three of its links remain,
    // so the link deletions must not outlive the failed delete.
    EXPECT_EQ(links(0), 3);
}
