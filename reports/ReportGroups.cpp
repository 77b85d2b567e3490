#include "reports/ReportGroups.h"

#include "platform/fb/DataSet.h"

#include <algorithm>
#include <map>

std::vector<ReportGroup> groupReports(fb::DataSet &reports)
{
    reports.fetchAll();
    const int category = reports.fieldIndex(QStringLiteral("KATEGORY"));
    const int name = reports.fieldIndex(QStringLiteral("REPORTNAME"));
    // Null sorts before every text, so the reports without a category form the first group.
    std::map<std::pair<bool, QString>, std::vector<int>> byCategory;
    for (int row = 0; row < reports.rowCount(); ++row) {
        const QVariant text = reports.value(row, category);
        byCategory[{!text.isNull(), text.toString()}].push_back(row);
    }
    std::vector<ReportGroup> groups;
    for (auto &[key, rows] : byCategory) {
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            return QString::compare(reports.value(a, name).toString(), reports.value(b, name).toString(),
                                    Qt::CaseInsensitive) > 0;
        });
        groups.push_back({key.first ? QVariant(key.second) : QVariant(), std::move(rows)});
    }
    return groups;
}
