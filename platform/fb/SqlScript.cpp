#include "platform/fb/SqlScript.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Errors.h"

namespace fb {

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    QChar quote;
    bool lineComment = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (lineComment) {
            if (c == QLatin1Char('\n')) {
                lineComment = false;
                current += c;
            }
            continue;
        }
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();  // a doubled quote simply reopens the literal at the next character
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            lineComment = true;
        } else if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements.append(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

void runSqlScript(Connection &connection, const QString &script)
{
    const QStringList statements = splitSqlScript(script);
    for (qsizetype i = 0; i < statements.size(); ++i) {
        try {
            connection.executeImmediate(statements[i]);
        } catch (const Error &e) {
            throw Error(QStringLiteral("Anweisung %1 (%2): %3").arg(i + 1).arg(statements[i].left(120), e.message()));
        }
    }
    connection.commitRetaining();
}

} // namespace fb
