#include "core/PictureStore.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/image/Thumbnail.h"

#include <QFile>
#include <stdexcept>

namespace {

const QString kSavepoint = QStringLiteral("PICTURE_STORE");

// Runs the steps under a savepoint: a failure takes every step back before it travels on.
template <typename Steps>
void allOrNothing(fb::Connection &db, Steps &&steps)
{
    db.executeImmediate(QStringLiteral("SAVEPOINT ") + kSavepoint);
    try {
        steps();
    } catch (...) {
        db.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        db.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        throw;
    }
    db.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
    db.commitRetaining();
}

// An empty text is stored as NULL, as the shared datasets store it.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

PreparedPicture PreparedPicture::fromBytes(const QByteArray &jpegBytes)
{
    return {jpegBytes, image::makeThumbnail(jpegBytes)};
}

PreparedPicture PreparedPicture::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return fromBytes(file.readAll());
}

PictureStore::PictureStore(fb::Connection &db) : db_(db) {}

void PictureStore::assign(const QVariant &pictureKey, const PreparedPicture &picture)
{
    allOrNothing(db_, [&] {
        fb::Statement update(db_, QStringLiteral("update TPIC set PIC_THUMB = :THUMB, PIC_CONTENT = :CONTENT "
                                                 "where PICKEY = :KEY"));
        update.setParam(QStringLiteral("THUMB"), picture.thumbnail);
        update.setParam(QStringLiteral("CONTENT"), picture.content);
        update.setParam(QStringLiteral("KEY"), pictureKey);
        update.execute();
        if (update.rowsAffected() != 1)
            throw std::runtime_error("Das Bild ist nicht mehr gespeichert; es wurde wohl inzwischen gelöscht.");
    });
}

int PictureStore::add(const NewPicture &row, const PreparedPicture &picture)
{
    int key = 0;
    allOrNothing(db_, [&] {
        fb::Statement highest(db_, QStringLiteral("SELECT max(pickey) from TPic"));
        highest.execute();
        const QVariant max = highest.fetch() ? highest.value(0) : QVariant();
        key = max.isNull() ? 0 : max.toInt() + 1;
        fb::Statement insert(db_, QStringLiteral(
                                      "insert into TPIC (PICKEY, PIC_NAME, PIC_DESC, COPYRIGHT, PICCATID, ERSTELLT_AM, "
                                      "PIC_THUMB, PIC_CONTENT) values (:KEY, :NAME, :DESCR, :COPYRIGHT, :CATEGORY, "
                                      ":CREATED, :THUMB, :CONTENT)"));
        insert.setParam(QStringLiteral("KEY"), key);
        insert.setParam(QStringLiteral("NAME"), textOrNull(row.name));
        insert.setParam(QStringLiteral("DESCR"), textOrNull(row.description));
        insert.setParam(QStringLiteral("COPYRIGHT"), textOrNull(row.copyright));
        insert.setParam(QStringLiteral("CATEGORY"), row.category);
        insert.setParam(QStringLiteral("CREATED"), row.created);
        insert.setParam(QStringLiteral("THUMB"), picture.thumbnail);
        insert.setParam(QStringLiteral("CONTENT"), picture.content);
        insert.execute();
    });
    return key;
}

void PictureStore::remove(const QVariant &pictureKey)
{
    allOrNothing(db_, [&] {
        QStringList deletes = linkDeletes();
        deletes << QStringLiteral("Delete from TPIC WHERE PICKEY = :KEY");
        for (const QString &sql : deletes) {
            fb::Statement statement(db_, sql);
            statement.setParam(QStringLiteral("KEY"), pictureKey);
            statement.execute();
        }
    });
}

QStringList PictureStore::linkDeletes()
{
    return {QStringLiteral("Delete from T_MIN_PIC_LINK WHERE PIC_KEY = :KEY"),
            QStringLiteral("Delete from T_FO_PIC_LINK WHERE PIC_KEY = :KEY"),
            QStringLiteral("Delete from T_SAMMLUNG_PIC_LINK WHERE PIC_KEY = :KEY")};
}
