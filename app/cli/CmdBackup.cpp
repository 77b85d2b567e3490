#include "app/cli/CliCommand.h"
#include "core/DatabaseBackup.h"
#include "core/MainData.h"

#include <QTextStream>

namespace {
fb::ConnectParams credentialsFor(const QString &database)
{
    fb::ConnectParams params;
    params.database = database;
    params.user = QString::fromLatin1(kDatabaseUser);
    params.password = QString::fromLatin1(kDatabasePassword);
    return params;
}

void toStderr(const QString &line)
{
    QTextStream(stderr) << line << '\n';
}

int backupDatabase(const QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--db"));
    if (args.size() != 3 || at < 0 || at + 1 >= args.size()) {
        QTextStream(stderr) << "Aufruf: stufarium-cli backup --db DATENBANK DATEI.fbk\n";
        return 2;
    }
    QStringList rest = args;
    const QString database = rest.takeAt(at + 1);
    rest.removeAt(at);
    backup::BackupDatabase(credentialsFor(database), rest.first(), toStderr);
    return 0;
}

int restoreDatabase(const QStringList &args)
{
    if (args.size() != 2) {
        QTextStream(stderr) << "Aufruf: stufarium-cli restore DATEI.fbk NEUE-DATENBANK\n";
        return 2;
    }
    backup::RestoreDatabase(credentialsFor(args.at(1)), args.at(0), args.at(1), toStderr);
    return 0;
}
}

static CliCommand backupCommand{"backup", "--db DATENBANK DATEI.fbk",
                                "Datensicherung erstellen und prüfen (auch \"host:pfad\"; DATEI auf dem Server)",
                                backupDatabase};
static CliCommand restoreCommand{"restore", "DATEI.fbk NEUE-DATENBANK",
                                 "Datenbank aus einer Datensicherung neu erstellen (nie über eine bestehende Datei)",
                                 restoreDatabase};
