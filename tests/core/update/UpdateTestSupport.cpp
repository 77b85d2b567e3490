#include "UpdateTestSupport.h"

#include "platform/fb/Statement.h"

#include <QDateTime>

namespace updatetest {

namespace {

const QString kText = QStringLiteral("Bergkristall aus dem Göscheneralptal, Fundstück für 250 € … «Äöüß»");

QVariant valueFor(const fb::TableColumn &c, int row, int column)
{
    // The last row leaves every column empty that may be empty.
    if (row == 2 && column > 0 && !c.notNull)
        return QVariant();
    const int n = row * 100 + column;
    switch (c.sqlType) {
    case 7: return QVariant(n % 30000);
    case 8: return QVariant(1000 + n);
    case 16: return c.scale < 0 ? QVariant(n + 0.125) : QVariant(qint64(n) * 1000000007LL);
    case 10:
    case 27: return QVariant(n + 1.0 / 3.0);
    case 12: return QVariant(QDate(1990 + row, 1 + column % 12, 1 + column % 28));
    case 13: return QVariant(QTime(row + 8, column % 60, 5));
    case 35: return QVariant(QDateTime(QDate(2000 + row, 2, 29 - row), QTime(13, column % 60, 7)));
    case 14:
    case 37: return QVariant((QString::number(n) + QLatin1Char(' ') + kText).left(c.length));
    case 261:
        if (c.subType == 1)
            return QVariant(QStringLiteral("Zeile %1\r\n").arg(n) + kText.repeated(50));
        else {
            QByteArray bytes;
            for (int i = 0; i < 3000; ++i)
                bytes.append(char((i * 7 + n) % 256));
            return QVariant(bytes);
        }
    default: ADD_FAILURE() << "column type " << c.sqlType << " of " << c.name.toStdString(); return QVariant();
    }
}

} // namespace

void fillEveryTable(fb::Connection &db)
{
    for (const QString &table : db.tableNames()) {
        if (table == QLatin1String("T_GLOBAL"))
            continue;
        const std::vector<fb::TableColumn> columns = db.tableColumns(table);
        QStringList names, markers;
        for (size_t i = 0; i < columns.size(); ++i) {
            names << columns[i].name;
            markers << QStringLiteral(":P%1").arg(i);
        }
        fb::Statement insert(db, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))));
        for (int row = 0; row < 3; ++row) {
            for (size_t i = 0; i < columns.size(); ++i)
                insert.setParam(QStringLiteral("P%1").arg(i), valueFor(columns[i], row, int(i)));
            insert.execute();
        }
    }
    db.commitRetaining();
}

Snapshot snapshot(fb::Connection &db)
{
    Snapshot result;
    for (const QString &table : db.tableNames()) {
        fb::Statement select(db, QStringLiteral("select * from %1 order by 1").arg(table));
        select.execute();
        Rows rows;
        while (select.fetch()) {
            QMap<QString, QVariant> row;
            for (int i = 0; i < select.fieldCount(); ++i)
                row.insert(select.field(i).name, select.value(i));
            rows << row;
        }
        result.insert(table, rows);
    }
    return result;
}

QStringList describeSchema(fb::Connection &db, const QStringList &unorderedTables)
{
    QStringList lines;
    const auto domainName = [](const QString &d) { return d.startsWith(QLatin1String("RDB$")) ? QStringLiteral("-") : d; };
    for (const QString &table : db.tableNames()) {
        lines << QStringLiteral("table %1").arg(table);
        QStringList columns;
        int position = 0;
        for (const fb::TableColumn &c : db.tableColumns(table)) {
            const QString at = unorderedTables.contains(table) ? QString() : QString::number(position++);
            columns << QStringLiteral("column %1.%2 %3 type %4/%5 length %6 scale %7 precision %8 %9 domain %10")
                           .arg(table, at, c.name)
                           .arg(c.sqlType)
                           .arg(c.subType)
                           .arg(c.length)
                           .arg(c.scale)
                           .arg(c.precision)
                           .arg(c.notNull ? QStringLiteral("not null") : QStringLiteral("null"), domainName(c.domain));
        }
        if (unorderedTables.contains(table))
            columns.sort();
        lines << columns;
    }
    fb::Statement domains(db, QStringLiteral("select trim(rdb$field_name), rdb$field_type, coalesce(rdb$character_length, rdb$field_length), "
                                             "rdb$field_scale, coalesce(rdb$null_flag, 0) from rdb$fields "
                                             "where coalesce(rdb$system_flag, 0) = 0 and rdb$field_name not starting with 'RDB$' "
                                             "order by 1"));
    domains.execute();
    while (domains.fetch())
        lines << QStringLiteral("domain %1 type %2 length %3 scale %4 notnull %5")
                     .arg(domains.value(0).toString())
                     .arg(domains.value(1).toInt())
                     .arg(domains.value(2).toInt())
                     .arg(domains.value(3).toInt())
                     .arg(domains.value(4).toInt());
    // NOT NULL constraints carry generated names; the columns' nullability above covers them.
    fb::Statement constraints(db, QStringLiteral("select trim(rc.rdb$relation_name), trim(rc.rdb$constraint_name), trim(rc.rdb$constraint_type), "
                                                 "trim(s.rdb$field_name) from rdb$relation_constraints rc "
                                                 "left join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                                                 "where rc.rdb$constraint_type <> 'NOT NULL' "
                                                 "order by 1, 2, s.rdb$field_position"));
    constraints.execute();
    while (constraints.fetch())
        lines << QStringLiteral("constraint %1.%2 %3 on %4")
                     .arg(constraints.value(0).toString(), constraints.value(1).toString(), constraints.value(2).toString(),
                          constraints.value(3).toString());
    return lines;
}

} // namespace updatetest
