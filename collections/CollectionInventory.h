#pragma once
// The items of the collections as a semicolon-separated list (for an insurance or a spreadsheet):
// one line per item with its collection, links, purchase, sizes, number of pictures and mark.

#include <QString>
#include <QVariant>

namespace fb {
class Connection;
}

namespace inventory {

// Whether a collection of this key exists.
bool collectionExists(fb::Connection &db, qint64 collectionKey);
// The header line and one line per item (of one collection, or of all when the key is null),
// by collection name, then item name; each line ends with a line break.
QString csv(fb::Connection &db, const QVariant &collectionKey = {});
// A field as the list writes it: quoted when it holds a semicolon, a quote or a line break.
QString field(const QString &text);

} // namespace inventory
