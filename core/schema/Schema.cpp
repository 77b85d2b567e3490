#include "core/schema/Schema.h"

#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"

#include <QFile>
#include <QRegularExpression>

namespace schema {

namespace {
QString schemaText()
{
    QFile file(QStringLiteral(":/schema/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(QStringLiteral("Die Tabellenbeschreibung fehlt im Programm."));
    return QString::fromUtf8(file.readAll());
}

// One line of the schema text as it stands in the given version; empty when it is absent there.
QString lineFor(const QString &line, int version)
{
    static const QRegularExpression since(QStringLiteral("--\\s*since\\s+(\\d+)\\s*$"));
    static const QRegularExpression base(QStringLiteral("--\\s*base:\\s*(.*)$"));
    if (line.trimmed().startsWith(QLatin1String("--")))
        return {};
    if (const auto m = since.match(line); m.hasMatch())
        return version >= m.captured(1).toInt() ? line.left(m.capturedStart()) : QString();
    if (const auto m = base.match(line); m.hasMatch())
        return version >= kCurrentVersion ? line.left(m.capturedStart()) : m.captured(1);
    const qsizetype comment = line.indexOf(QLatin1String("--"));
    return comment >= 0 ? line.left(comment) : line;
}
}

QStringList statements(int version)
{
    if (version != kBaseVersion && version != kCurrentVersion)
        throw fb::Error(QStringLiteral("Datenbankversion %1 kann nicht direkt erstellt werden.").arg(version));
    QStringList result;
    QString current;
    for (const QString &raw : schemaText().split(QLatin1Char('\n'))) {
        const QString line = lineFor(raw, version).trimmed();
        if (line.isEmpty())
            continue;
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        if (current.endsWith(QLatin1Char(';'))) {
            current.chop(1);
            // A column left out at the end of a table leaves a comma before the closing bracket.
            current.replace(QRegularExpression(QStringLiteral(",\\s*\\n\\)")), QStringLiteral("\n)"));
            result.append(current);
            current.clear();
        }
    }
    return result;
}

void createDatabase(const fb::ConnectParams &params, int version)
{
    const QStringList ddl = statements(version);
    if (QFile::exists(params.database))
        throw fb::Error(QStringLiteral("Die Datei \"%1\" besteht bereits.").arg(params.database));
    fb::Connection::createDatabase(params);
    try {
        fb::Connection db;
        db.open(params);
        for (const QString &statement : ddl) {
            db.executeImmediate(statement);
            db.commitRetaining();
        }
        if (version >= kCurrentVersion) {
            db.executeImmediate(QStringLiteral("INSERT INTO T_GLOBAL (ID, DB_VERSION) VALUES (1, %1)").arg(version));
            db.commitRetaining();
        }
        db.close();
    } catch (...) {
        // A half-made database is of no use to anyone.
        QFile::remove(params.database);
        throw;
    }
}

void applySortOrder(fb::Connection &db)
{
    const QString domain = QStringLiteral("D_SORTNAME");
    fb::Statement domainExists(db, QStringLiteral("select count(*) from RDB$FIELDS where RDB$FIELD_NAME = :NAME"));
    domainExists.setParam(QStringLiteral("NAME"), domain);
    domainExists.execute();
    if (!domainExists.fetch() || domainExists.value(0).toInt() == 0) {
        db.executeImmediate(QStringLiteral("CREATE DOMAIN D_SORTNAME AS VARCHAR(500) CHARACTER SET WIN1252 COLLATE PXW_INTL"));
        db.commitRetaining();
    }
    domainExists.close();
    const std::pair<const char *, const char *> columns[] = {{"THAUPTMINERAL", "HMINNAME"}, {"TFUNDORT", "FO_FUNDORT"}};
    for (const auto &[table, column] : columns) {
        fb::Statement source(db, QStringLiteral("select trim(RDB$FIELD_SOURCE) from RDB$RELATION_FIELDS "
                                                "where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"));
        source.setParam(QStringLiteral("T"), QString::fromLatin1(table));
        source.setParam(QStringLiteral("C"), QString::fromLatin1(column));
        source.execute();
        if (!source.fetch() || source.value(0).toString() == domain)
            continue;
        source.close();
        db.executeImmediate(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE D_SORTNAME")
                                .arg(QLatin1String(table), QLatin1String(column)));
        db.commitRetaining();
    }
    for (const auto &[table, column] : columns) {
        const QString index = QStringLiteral("IX_%1_%2").arg(QLatin1String(table), QLatin1String(column));
        fb::Statement indexExists(db, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME = :NAME"));
        indexExists.setParam(QStringLiteral("NAME"), index);
        indexExists.execute();
        if (indexExists.fetch() && indexExists.value(0).toInt() > 0)
            continue;
        indexExists.close();
        db.executeImmediate(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index, QLatin1String(table), QLatin1String(column)));
        db.commitRetaining();
    }
}

} // namespace schema
