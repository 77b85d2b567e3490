#pragma once
// What the collection windows do to the database: the rules of collections and items, the items
// of one collection, deleting either with every row that names it, and the item's linked
// locality, mineral, origin address and pictures.

#include "core/RecordRules.h"
#include "core/Selection.h"
#include "platform/fb/DataSet.h"

namespace fb {
class Connection;
}

namespace collectiondata {

// Key, new-key rule and required name of a collection.
RecordRules collectionRules();
// Key and new-key rule of an item (an item may stay without a name).
RecordRules itemRules();
// The items of one collection, as the shared item list shows them.
Selection itemsOf(const QVariant &collectionKey);
int itemCount(fb::Connection &db, const QVariant &collectionKey);
// The name of a collection; empty when there is none of that key.
QString caption(fb::Connection &db, const QVariant &collectionKey);

// Deletes the current collection with its items, their picture links and marks, in one commit.
// A new collection takes the highest key plus 1, so items left behind would pass to it.
void deleteCollection(fb::DataSet &collections);
// Deletes the current item with its picture links and its mark, in one commit: the next new
// item may take its key and would otherwise appear marked or with its pictures.
void deleteItem(fb::DataSet &items);

// The value of a link column that names nothing.
inline constexpr int kNoLink = -1;

} // namespace collectiondata

// The rows the items window shows beside the current item.
class CollectionItemDetails {
public:
    explicit CollectionItemDetails(fb::Connection &db);

    // Each reopened for its key; kNoLink or null leaves it empty.
    void openLocality(const QVariant &localityKey);
    void openMineral(const QVariant &mineralKey);
    void openAddress(const QVariant &addressNumber);
    void openPictures(const QVariant &itemKey);

    fb::DataSet tFundort;
    fb::DataSet tStufarium;
    fb::DataSet tAdresse;
    fb::DataSet qryBild;
};
