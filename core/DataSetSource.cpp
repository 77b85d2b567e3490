#include "core/DataSetSource.h"

#include "platform/fb/DataSet.h"

QStringList DataSetSource::fieldNames() const
{
    return dataSet_.isOpen() ? dataSet_.fieldNames() : QStringList();
}

void DataSetSource::first()
{
    row_ = 0;
}

void DataSetSource::next()
{
    ++row_;
}

bool DataSetSource::eof() const
{
    if (!dataSet_.isOpen())
        return true;
    while (row_ >= dataSet_.rowCount() && !dataSet_.allFetched())
        dataSet_.fetchMore(200);
    return row_ >= dataSet_.rowCount();
}

QVariant DataSetSource::value(int field) const
{
    if (eof() || field < 0 || field >= dataSet_.fieldCount())
        return {};
    return dataSet_.value(row_, field);
}

QByteArray DataSetSource::blob(int field) const
{
    const QVariant v = value(field);
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}
