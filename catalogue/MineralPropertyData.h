#pragma once
// One mineral's row of a table that holds at most one row per mineral (its optics, its
// solubility): read by the mineral's key, made when it is missing, written back as a whole.

#include "platform/fb/DataSet.h"

namespace fb {
class Connection;
}

class MineralPropertyData {
public:
    static MineralPropertyData optics(fb::Connection &db);
    static MineralPropertyData solubility(fb::Connection &db);

    // Opens the mineral's row; a missing row is inserted (only its MINKEY) and committed first,
    // so the window always edits a stored row.
    void openForMineral(qint64 mineralKey);
    // Writes the pending row and commits. Numbers typed as text are taken as the column stores
    // them (see fixedDecimal); a value that does not fit names its column and the edit stays pending.
    void post();

    // A typed number as the columns (15 digits, 3 places) hold it, rounded half away from zero from
    // the digits typed (a decimal comma counts as a point); empty text is no value. Throws
    // fb::ValueError for text that is no number or has more than 12 places before the point.
    static QVariant fixedDecimal(const QString &typed);

    // Whether the mineral exists in THAUPTMINERAL.
    bool mineralExists(qint64 mineralKey);
    // Sets a column as a window would: numbers through fixedDecimal, the choices ("", "ja",
    // "nein") only to one of them. Throws fb::ValueError naming the column otherwise.
    void setTyped(const QString &column, const QString &text);

    fb::DataSet row;
    // The columns the windows offer as a choice of empty, "ja" and "nein".
    QStringList choiceColumns;

private:
    MineralPropertyData(fb::Connection &db, const QString &name, const QString &table, const QString &selectSql,
                        QString insertSql, QStringList choices);

    fb::Connection &db_;
    QString insertSql_;
};
