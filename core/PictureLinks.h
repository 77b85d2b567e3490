#pragma once
// The links of pictures to their owners (minerals, localities, collection items): one link table
// with its owner column. Keys are the highest ID plus 1, 0 for an empty table; each change is
// committed at once.

#include <QString>
#include <QVariant>

namespace fb {
class Connection;
}

class PictureLinks {
public:
    // table: e.g. "T_MIN_PIC_LINK"; ownerColumn: e.g. "MIN_KEY" (both named by the program).
    PictureLinks(fb::Connection &db, QString table, QString ownerColumn);

    // Links the picture to the owner with a description; returns the new link's ID.
    int add(const QVariant &owner, const QVariant &picture, const QString &description);
    void remove(const QVariant &linkId);
    void describe(const QVariant &linkId, const QString &description);

    // The longest description the link tables hold.
    static constexpr int kMaxDescription = 255;

private:
    fb::Connection &db_;
    QString table_;
    QString ownerColumn_;
};
