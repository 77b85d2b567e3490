#pragma once
// The order in which the report management window lists the reports: grouped by category (groups
// ascending, reports without a category first), within a group by name descending.

#include <QVariant>
#include <vector>

namespace fb {
class DataSet;
}

struct ReportGroup {
    QVariant category;  // null for the reports without a category
    std::vector<int> rows;  // rows of the report list
};

// Reads every row of the open report list.
std::vector<ReportGroup> groupReports(fb::DataSet &reports);
