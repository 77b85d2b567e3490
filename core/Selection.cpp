#include "core/Selection.h"

#include "platform/fb/DataSet.h"
#include "platform/fb/Statement.h"

#include <QRegularExpression>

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
    // The order does not change the count, and sorting every row first would cost more than counting.
    static const QRegularExpression trailingOrder(QStringLiteral("\\s+order\\s+by\\s+[\\w\\s,.]+$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString unordered = sql;
    unordered.remove(trailingOrder);
    fb::Statement counter(db, QStringLiteral("select count(*) from (") + unordered + QStringLiteral(")"));
    for (const auto &[name, value] : params)
        counter.setParam(name, value);
    counter.execute();
    return counter.fetch() ? counter.value(0).toInt() : 0;
}
