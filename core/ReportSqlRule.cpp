#include "core/ReportSqlRule.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {
const QString kSavepoint = QStringLiteral("REPORT_READ");

// The statement's first word, past blanks and comments.
QString firstWord(const QString &sql)
{
    static const QRegularExpression leading(QStringLiteral(R"(^(?:\s+|--[^\n]*(?:\n|$)|/\*.*?\*/)*([A-Za-z]*))"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return leading.match(sql).captured(1).toUpper();
}
}

void requireReadOnlyReportSql(fb::Statement &statement)
{
    statement.prepare();
    if (!statement.isPlainSelect() || firstWord(statement.sql()) == QLatin1String("EXECUTE"))
        throw std::runtime_error(kReportSqlReadsOnly);
}

ReportReadScope::ReportReadScope(fb::Connection &connection) : connection_(connection)
{
    connection_.executeImmediate(QStringLiteral("SAVEPOINT ") + kSavepoint);
}

ReportReadScope::~ReportReadScope()
{
    try {
        connection_.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        connection_.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint + QStringLiteral(" ONLY"));
    } catch (const std::exception &) {
        // Only a transaction that is gone refuses this, and it takes every change since the last
        // commit with it.
    }
}
