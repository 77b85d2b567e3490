#pragma once
// A dataset as the report engine reads it. The engine walks the rows with its own position, so
// the windows that show the dataset keep their current row.

#include "platform/report/DataSource.h"

namespace fb {
class DataSet;
}

class DataSetSource : public report::ReportDataSource {
public:
    explicit DataSetSource(fb::DataSet &dataSet) : dataSet_(dataSet) {}

    QStringList fieldNames() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(int field) const override;
    QByteArray blob(int field) const override;

private:
    fb::DataSet &dataSet_;
    int row_ = 0;
};
