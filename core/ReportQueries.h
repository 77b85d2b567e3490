#pragma once
// The layout's own queries, run on the data module's connection in its one transaction, under the
// rule of report SQL (only reads); parameter values are bound, never written into the SQL. The placeholders
// ":AFO_KEY", ":AMINKEY" and ":AAdressnummer" are replaced first, as in the report's SQL texts.

#include "platform/report/QueryRunner.h"

#include <functional>

namespace fb {
class Connection;
class Statement;
}

class ReportQueries : public report::QueryRunner {
public:
    using Substitution = std::function<QString(const QString &sql)>;
    ReportQueries(fb::Connection &connection, Substitution substitute);

    // All rows, read at once: the engine reads every source once anyway. Throws
    // std::runtime_error (German text or the database's message).
    std::unique_ptr<report::ReportDataSource> open(const QString &sql, const QVariantMap &params) override;
    // Prepared only, not run.
    QStringList fieldNames(const QString &sql) override;

private:
    std::unique_ptr<fb::Statement> prepared(const QString &sql);

    fb::Connection &connection_;
    Substitution substitute_;
};
