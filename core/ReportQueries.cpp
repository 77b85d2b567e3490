#include "core/ReportQueries.h"

#include "core/ReportSqlRule.h"
#include "platform/fb/Statement.h"

ReportQueries::ReportQueries(fb::Connection &connection, Substitution substitute)
    : connection_(connection), substitute_(std::move(substitute))
{
}

std::unique_ptr<fb::Statement> ReportQueries::prepared(const QString &sql)
{
    auto statement = std::make_unique<fb::Statement>(connection_, substitute_ ? substitute_(sql) : sql);
    requireReadOnlyReportSql(*statement);
    return statement;
}

QStringList ReportQueries::fieldNames(const QString &sql)
{
    const std::unique_ptr<fb::Statement> statement = prepared(sql);
    QStringList fields;
    for (int f = 0; f < statement->fieldCount(); ++f)
        fields << statement->field(f).name;
    return fields;
}

std::unique_ptr<report::ReportDataSource> ReportQueries::open(const QString &sql, const QVariantMap &params)
{
    const std::unique_ptr<fb::Statement> statement = prepared(sql);
    QVariantMap byName;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    for (const QString &name : statement->paramNames())
        statement->setParam(name, byName.value(name)); // a parameter without a value is NULL
    const ReportReadScope readOnly(connection_);
    statement->execute();
    QStringList fields;
    for (int f = 0; f < statement->fieldCount(); ++f)
        fields << statement->field(f).name;
    auto rows = std::make_unique<report::MemoryDataSource>(fields);
    while (statement->fetch()) {
        QVariantList values;
        for (int f = 0; f < fields.size(); ++f)
            values << statement->value(f);
        rows->addRow(values);
    }
    statement->close();
    return rows;
}
