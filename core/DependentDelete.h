#pragma once
// Deletes the current row of a dataset together with the rows that depend on it, under a
// savepoint and in one commit: a failure takes every step back, so nothing half-deleted can be
// committed later by another save.

#include <QString>
#include <QStringList>

namespace fb {
class Connection;
class DataSet;
}

#include <QList>

// dependents: statements with the parameter :KEY, run with the value of keyField first.
// reopened: datasets that show dependent rows (marks, items); each that is open and not being
// edited is reopened after the commit, so it shows the rows gone.
void DeleteWithDependents(fb::DataSet &rows, const QString &keyField, const QStringList &dependents,
                          const QList<fb::DataSet *> &reopened);
