#pragma once
// Stores and deletes pictures. A picture file is read, checked and made into a thumbnail before
// anything is written; its row, thumbnail and content are then written in one commit or not at all,
// so a picture is never shown with a thumbnail of other content. A deleted picture takes its links
// along in the same commit, so that a later picture given its key is linked to nothing.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fb {
class Connection;
}

// A picture ready to be stored: the JPEG bytes unchanged and the thumbnail made from them.
struct PreparedPicture {
    QByteArray content;
    QByteArray thumbnail;

    // Decodes the bytes and makes the thumbnail; throws image::ImageError with the decoder's
    // German message (or "Invalid Width"/"Invalid Height") for bytes that make no thumbnail.
    static PreparedPicture fromBytes(const QByteArray &jpegBytes);
    // Reads the file once and prepares it; a file that cannot be read raises a German message naming it.
    static PreparedPicture fromFile(const QString &path);
};

// The describing columns of a new picture.
struct NewPicture {
    QString name;
    QString description;
    QString copyright;
    QVariant category;
    QDateTime created = QDateTime::currentDateTime();
};

class PictureStore {
public:
    explicit PictureStore(fb::Connection &db);

    // Gives an existing picture its new content and thumbnail, both in one commit.
    void assign(const QVariant &pictureKey, const PreparedPicture &picture);
    // Adds a picture under the next free key with its content and thumbnail in one commit; returns the key.
    int add(const NewPicture &row, const PreparedPicture &picture);
    // Deletes a picture and its links of minerals, localities and collection items in one commit.
    void remove(const QVariant &pictureKey);

    // The statements that delete a picture's links, with the picture's key as :KEY (for deleting
    // the current row of a picture list together with them).
    static QStringList linkDeletes();

private:
    fb::Connection &db_;
};
