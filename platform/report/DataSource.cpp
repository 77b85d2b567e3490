#include "platform/report/DataSource.h"

namespace report {

void MemoryDataSource::addRow(const QVariantList &values)
{
    QVariantList row = values;
    while (row.size() < fields_.size())
        row.append(QVariant());
    rows_.push_back(std::move(row));
}

QVariant MemoryDataSource::value(int field) const
{
    if (row_ >= rows_.size() || field < 0 || field >= fields_.size())
        return {};
    return rows_[row_].at(field);
}

} // namespace report
