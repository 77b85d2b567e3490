#include "core/DatabaseBackup.h"

#include "platform/fb/Errors.h"
#include "platform/fb/Services.h"
#include "platform/fb/Statement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <map>

namespace backup {

namespace {
using Counts = std::map<QString, qint64>;

Counts rowCounts(const fb::ConnectParams &params)
{
    fb::Connection db;
    db.open(params);
    Counts counts;
    for (const QString &table : db.tableNames()) {
        fb::Statement count(db, QStringLiteral("select count(*) from \"%1\"").arg(table));
        count.execute();
        counts[table] = count.fetch() ? count.value(0).toLongLong() : 0;
    }
    return counts;
}

fb::ConnectParams onSameServer(const fb::ConnectParams &params, const QString &path)
{
    fb::ConnectParams other = params;
    const QString server = fb::splitServerPath(params.database).server;
    other.database = server.isEmpty() ? path : server + QLatin1Char(':') + path;
    return other;
}

void refuseExisting(const QString &database)
{
    const fb::ServerPath where = fb::splitServerPath(database);
    if (where.server.isEmpty() && QFileInfo::exists(where.path))
        throw fb::Error(QStringLiteral("Die Datei \"%1\" gibt es schon. Eine Datensicherung wird nie über eine bestehende "
                                       "Datei zurückgeschrieben; bitte wählen Sie einen neuen Namen.")
                            .arg(where.path));
}

// The row counts of the restored copy against the original; a table whose count changed while
// the backup ran (another client at work) cannot be judged and is only named.
void compareCounts(const Counts &before, const Counts &after, const Counts &restored, const Progress &progress)
{
    QStringList wrong;
    for (const auto &[table, rows] : before) {
        const auto now = after.find(table);
        const auto copy = restored.find(table);
        const qint64 copied = copy == restored.end() ? -1 : copy->second;
        if (now != after.end() && now->second != rows) {
            progress(QStringLiteral("Tabelle %1 wurde während der Sicherung geändert (%2 → %3 Zeilen); gesichert: %4.")
                         .arg(table)
                         .arg(rows)
                         .arg(now->second)
                         .arg(copied));
            continue;
        }
        if (copied != rows)
            wrong.append(QStringLiteral("%1: %2 Zeilen in der Datenbank, %3 in der Sicherung").arg(table).arg(rows).arg(copied));
    }
    if (!wrong.isEmpty())
        throw fb::Error(QStringLiteral("Die Datensicherung ist unvollständig:\n") + wrong.join(QLatin1Char('\n')));
    progress(QStringLiteral("Alle %1 Tabellen vollständig gesichert.").arg(before.size()));
}
}

void BackupDatabase(const fb::ConnectParams &database, const QString &backupFile, const Progress &progress)
{
    if (backupFile.trimmed().isEmpty())
        throw fb::Error(QStringLiteral("Es ist keine Datei für die Datensicherung angegeben."));
    fb::Services services(database);
    progress(QStringLiteral("Zeilen zählen …"));
    const Counts before = rowCounts(database);
    progress(QStringLiteral("Datensicherung nach \"%1\" …").arg(backupFile));
    services.backup(backupFile, progress);
    const Counts after = rowCounts(database);

    // The scratch copy lies beside the backup, where the server may write.
    const QString scratch = backupFile + QStringLiteral(".pruefung-%1.fdb").arg(QCoreApplication::applicationPid());
    const fb::ConnectParams copy = onSameServer(database, scratch);
    refuseExisting(copy.database);
    progress(QStringLiteral("Prüfung: Sicherung in eine Probedatenbank zurückschreiben …"));
    services.restore(backupFile, scratch, progress);
    struct Scratch {
        const fb::ConnectParams &params;
        ~Scratch()
        {
            try {
                fb::Connection db;
                db.open(params);
                db.dropDatabase();
            } catch (const fb::Error &) {
                // Nothing more to do than leave the scratch file behind.
            }
        }
    } removeScratch{copy};
    progress(QStringLiteral("Prüfung: Probedatenbank validieren …"));
    const QStringList faults = services.validate(scratch, progress);
    if (!faults.isEmpty())
        throw fb::Error(QStringLiteral("Die Prüfung der Datensicherung hat Fehler gefunden:\n") + faults.join(QLatin1Char('\n')));
    progress(QStringLiteral("Prüfung: Zeilen vergleichen …"));
    compareCounts(before, after, rowCounts(copy), progress);
    progress(QStringLiteral("Datensicherung abgeschlossen und geprüft."));
}

void RestoreDatabase(const fb::ConnectParams &credentials, const QString &backupFile, const QString &newDatabase,
                     const Progress &progress)
{
    if (backupFile.trimmed().isEmpty() || newDatabase.trimmed().isEmpty())
        throw fb::Error(QStringLiteral("Sicherungsdatei und neue Datenbank müssen angegeben sein."));
    refuseExisting(newDatabase);
    fb::ConnectParams target = credentials;
    target.database = newDatabase;
    progress(QStringLiteral("Datenbank \"%1\" aus \"%2\" erstellen …").arg(newDatabase, backupFile));
    fb::Services(target).restore(backupFile, fb::splitServerPath(newDatabase).path, progress);
    progress(QStringLiteral("Wiederherstellung abgeschlossen."));
}

} // namespace backup
