#pragma once
// What the localities window does to the database: the minerals and pictures of the current
// locality, the links of minerals to it, the name of its map sheet, the selections it hands to
// other windows, and deleting a locality with the rows that name it.

#include "core/RecordRules.h"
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
    // Links a mineral to a locality as a find without description and returns the link's ID. The
    // same mineral may be linked twice: stored data may hold such pairs already.
    int linkMineral(const QVariant &localityKey, const QVariant &mineralKey);
    // Removes one link of the minerals list; the mineral stays.
    void unlinkMineral(const QVariant &linkId);
    // Sets the description of a find (empty: none); that link stays the current row of the list.
    void describeMineral(const QVariant &linkId, const QString &text);

    // The name of a map sheet (TKARTE), empty when there is none of that number.
    QString mapSheetName(const QVariant &sheet);

    // Key, new-key rule and name of the table; a row without a name is not saved.
    static RecordRules rules();
    static Selection all();
    static Selection withKey(qint64 localityKey);

    // Deletes the current locality of localities with its mineral and picture links and its
    // mark; collection items that named it keep no link (-1).
    static void deleteCurrent(fb::DataSet &localities);

    fb::DataSet minerals;
    fb::DataSet pictures;
    fb::DataSet mapSheet;

private:
    void run(const QString &sql, const QList<std::pair<QString, QVariant>> &params);
};

// The list of the locality pick dialog: every locality by name, with its canton and region.
class LocalityPickList {
public:
    explicit LocalityPickList(fb::Connection &db);

    fb::DataSet qryFundort;
};
