#pragma once
// What a list shows: a select statement with its parameters, which always travel bound, never
// pasted into the text. Openers hand a selection to a window; the window gives it to its dataset.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace fb {
class Connection;
class DataSet;
}

struct Selection {
    using Params = QList<QPair<QString, QVariant>>;

    // A statement without parameters (e.g. all rows of a table).
    Selection(QString selectSql = {}) : sql(std::move(selectSql)) {}
    Selection(QString selectSql, Params boundParams, bool allRows = false)
        : sql(std::move(selectSql)), params(std::move(boundParams)), whole(allRows)
    {
    }

    // Closes the dataset, gives it this statement and its parameters and opens it again.
    void applyTo(fb::DataSet &dataSet) const;
    // How many rows the selection holds, counted by the database (no row is fetched).
    int count(fb::Connection &db) const;

    QString sql;
    Params params;
    // True when the selection is every row of the list (no filter for the user to see).
    bool whole = false;
};
