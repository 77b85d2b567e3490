#pragma once
// The report list of the report management window: reports grouped under their category (groups
// in ascending order, reports without a category first), within a group by name descending; the
// selected report is the current row of the list, in both directions. A filter shows only the
// reports whose whole name matches a pattern with "*" and "?" as wildcards, case ignored.

#include <QTreeWidget>

namespace fb {
class DataSet;
}

class ReportTree : public QTreeWidget {
public:
    ReportTree(fb::DataSet &reports, QWidget *parent = nullptr);

    void setFilter(const QString &pattern);
    // The list row of a report item; -1 for a group.
    static int rowOf(const QTreeWidgetItem *item);
    // Reads the list anew (after it was stored, reopened or a row was removed).
    void rebuild();

private:
    void applyFilter();
    void followList(int row);

    fb::DataSet &reports_;
    QString filter_;
    bool following_ = false;
};
