#pragma once
// Files of SQL statements (data to load, e.g. the demo data).

#include <QString>
#include <QStringList>

namespace fb {

class Connection;

// Splits a script into statements: each ends with ";" outside quotes; "--" lines are comments.
QStringList splitSqlScript(const QString &script);

// Runs every statement in the connection's transaction and commits at the end. On an error the
// statement's number and text are named and the transaction keeps what ran before (not committed).
void runSqlScript(Connection &connection, const QString &script);

} // namespace fb
