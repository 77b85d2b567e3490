#pragma once
// Runs the layout's own database queries (ReportQuery) for the engine, which itself knows no
// database. The program implements it on its connection; tests give a fake.

#include "platform/report/DataSource.h"

#include <QString>
#include <QVariantMap>
#include <memory>

namespace report {

class QueryRunner {
public:
    virtual ~QueryRunner() = default;
    // `params` maps parameter names (":NAME" in the SQL, without the colon) to their values, which
    // the runner binds as parameters. Throws std::exception with the database's message on failure.
    virtual std::unique_ptr<ReportDataSource> open(const QString &sql, const QVariantMap &params) = 0;
    // The fields the query gives, for the designer; a runner may answer without reading rows.
    virtual QStringList fieldNames(const QString &sql)
    {
        const std::unique_ptr<ReportDataSource> rows = open(sql, {});
        return rows ? rows->fieldNames() : QStringList();
    }
};

} // namespace report
