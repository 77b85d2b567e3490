#pragma once
// What the localities window does to the database: the minerals and pictures of the current
// locality, the name of its map sheet, the selections it hands to other windows, and deleting a
// locality with the rows that name it.

#include "core/Selection.h"
#include "platform/fb/DataSet.h"

namespace fb {
class Connection;
}

class LocalityData {
public:
    explicit LocalityData(fb::Connection &db);

    // The minerals and pictures of a locality (a null key: none).
    void openDetails(const QVariant &localityKey);
    // The name of a map sheet (TKARTE), empty when there is none of that number.
    QString mapSheetName(const QVariant &sheet);

    static Selection all();
    static Selection withKey(qint64 localityKey);

    // Deletes the current locality of localities with its mineral and picture links and its
    // mark; collection items that named it keep no link (-1).
    static void deleteCurrent(fb::DataSet &localities);

    fb::DataSet minerals;
    fb::DataSet pictures;
    fb::DataSet mapSheet;
};
