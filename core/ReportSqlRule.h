#pragma once
// Report SQL only reads. Reports arrive from other installations as exchange files, so their SQL
// and their layouts' queries are not trusted: a statement runs only when the database classes it
// as a select, and its rows are read inside a savepoint that is rolled back afterwards.
//
// The database classes an EXECUTE BLOCK with output parameters as a select too, although its body
// may change anything, even in an autonomous transaction that no rollback reaches: it is refused.
// A select from a stored procedure that writes is undone by the savepoint (not what such a
// procedure commits in an autonomous transaction of its own, nor generator steps).

#include <QString>

namespace fb {
class Connection;
class Statement;
}

inline constexpr const char *kReportSqlReadsOnly = "Ein Bericht-SQL darf nur Daten lesen (SELECT).";

// Prepares the statement; throws std::runtime_error with kReportSqlReadsOnly when it may write,
// before anything has run.
void requireReadOnlyReportSql(fb::Statement &statement);

// Brackets the reading of report rows: whatever the statements change meanwhile is undone when the
// scope ends. Read every row before it ends.
class ReportReadScope {
public:
    explicit ReportReadScope(fb::Connection &connection);
    ~ReportReadScope();
    ReportReadScope(const ReportReadScope &) = delete;
    ReportReadScope &operator=(const ReportReadScope &) = delete;

private:
    fb::Connection &connection_;
};
