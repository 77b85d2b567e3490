#include "app/cli/CliCommand.h"
#include "core/DemoDatabase.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"

#include <QTextStream>

namespace {
fb::ConnectParams paramsFor(const QString &path)
{
    fb::ConnectParams params;
    params.database = path;
    params.user = QString::fromLatin1(kDatabaseUser);
    params.password = QString::fromLatin1(kDatabasePassword);
    return params;
}

int createDatabase(const QStringList &args)
{
    const bool base = args.contains(QStringLiteral("--base"));
    QStringList paths = args;
    paths.removeAll(QStringLiteral("--base"));
    if (paths.size() != 1) {
        QTextStream(stderr) << "Aufruf: stufarium-cli create-database PFAD [--base]\n";
        return 2;
    }
    schema::createDatabase(paramsFor(paths.first()), base ? schema::kBaseVersion : schema::kCurrentVersion);
    return 0;
}

int createDemo(const QStringList &args)
{
    if (args.size() != 1) {
        QTextStream(stderr) << "Aufruf: stufarium-cli create-demo PFAD\n";
        return 2;
    }
    CreateDemoDatabase(paramsFor(args.first()));
    return 0;
}
}

static CliCommand createDatabaseCommand{"create-database", "PFAD [--base]",
                                        "Leere Datenbank der aktuellen Version (--base: der Grundversion) erstellen",
                                        createDatabase};
static CliCommand createDemoCommand{"create-demo", "PFAD", "Demo-Datenbank mit Mineralien und Fundorten erstellen",
                                    createDemo};
