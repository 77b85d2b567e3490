#include "core/Selection.h"

#include "platform/fb/DataSet.h"
#include "platform/fb/Statement.h"

void Selection::applyTo(fb::DataSet &dataSet) const
{
    dataSet.close();
    dataSet.setSelectSql(sql);
    for (const auto &[name, value] : params)
        dataSet.setParam(name, value);
    dataSet.open();
}

int Selection::count(fb::Connection &db) const
{
    fb::Statement counter(db, QStringLiteral("select count(*) from (") + sql + QStringLiteral(")"));
    for (const auto &[name, value] : params)
        counter.setParam(name, value);
    counter.execute();
    return counter.fetch() ? counter.value(0).toInt() : 0;
}
