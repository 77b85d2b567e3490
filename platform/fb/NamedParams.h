#pragma once
// Named parameters (":NAME") in SQL text, turned into the positional "?" markers the database takes.

#include <QString>
#include <QStringList>

namespace fb {

struct PositionalSql {
    QString sql;        // the text with every parameter replaced by "?"
    QStringList names;  // parameter name per marker, in order, upper case; a name may repeat
};

// Quoted literals ('it''s'), quoted identifiers ("x") and comments are left alone, and so is
// a colon not followed by a name (e.g. "::" or a time literal inside quotes).
PositionalSql toPositional(const QString &sql);

} // namespace fb
