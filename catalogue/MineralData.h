#pragma once
// What the minerals window does to the database: the localities and pictures of the current
// mineral, the "siehe" look-up, the selections it hands to other windows, and deleting a mineral
// with the rows that name it.

#include "core/RecordRules.h"
#include "core/Selection.h"
#include "platform/fb/DataSet.h"

namespace fb {
class Connection;
}

class MineralData {
public:
    explicit MineralData(fb::Connection &db);

    // The localities and pictures of a mineral (a null key: none).
    void openDetails(const QVariant &mineralKey);
    // How many minerals a "siehe" text names (a LIKE pattern on the name, case ignored).
    int countNamed(const QString &pattern);

    // Key, new-key rule and name of the table; a row without a name is not saved.
    static RecordRules rules();
    static Selection all();
    static Selection named(const QString &pattern);
    static Selection withKey(qint64 mineralKey);

    // Deletes the current mineral of minerals with its optics, solubility, mark, locality and
    // picture links; collection items that named it keep no link (-1). Keys are the highest key
    // plus 1, so rows left behind would pass to the next new mineral.
    static void deleteCurrent(fb::DataSet &minerals);

    fb::DataSet localities;
    fb::DataSet pictures;

private:
    fb::Connection &db_;
};

// The list of the mineral pick dialog: every mineral by name, with its colour, pseudonym and elements.
class MineralPickList {
public:
    explicit MineralPickList(fb::Connection &db);

    fb::DataSet qryMineral;
};
