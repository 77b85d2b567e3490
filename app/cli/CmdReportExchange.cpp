#include "app/cli/CliCommand.h"
#include "core/MainData.h"
#include "reports/ReportTransfer.h"

#include <QTextStream>

namespace {
// "--db PATH" out of the arguments; what is left stays in args.
QString takeDatabase(QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--db"));
    if (at < 0 || at + 1 >= args.size())
        return {};
    const QString path = args.at(at + 1);
    args.remove(at, 2);
    return path;
}

int exportReport(QStringList args)
{
    const QString db = takeDatabase(args);
    const qsizetype at = args.indexOf(QStringLiteral("--id"));
    bool ok = false;
    const int id = at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt(&ok) : 0;
    if (at >= 0)
        args.remove(at, std::min<qsizetype>(2, args.size() - at));
    if (db.isEmpty() || !ok || args.size() != 1) {
        QTextStream(stderr) << "Aufruf: stufarium-cli report-export --db PFAD --id REPORTID DATEI\n";
        return 2;
    }
    TMainDataModule data;
    data.Connect(db);
    data.tBericht.open();
    if (!data.tBericht.locate(QStringLiteral("REPORTID"), id)) {
        QTextStream(stderr) << "Es gibt keinen Bericht mit der Nummer " << id << ".\n";
        return 1;
    }
    ExportReport(data.tBericht, args.first());
    return 0;
}

int importReport(QStringList args)
{
    const QString db = takeDatabase(args);
    if (db.isEmpty() || args.size() != 1) {
        QTextStream(stderr) << "Aufruf: stufarium-cli report-import --db PFAD DATEI\n";
        return 2;
    }
    TMainDataModule data;
    data.Connect(db);
    QTextStream(stdout) << ImportReport(data, args.first()) << '\n';
    return 0;
}
}

static CliCommand exportCommand{"report-export", "--db PFAD --id REPORTID DATEI", "Bericht in eine .hvrex-Datei exportieren",
                                exportReport};
static CliCommand importCommand{"report-import", "--db PFAD DATEI",
                                "Bericht aus einer .hvrex-Datei importieren (gibt die neue Nummer aus)", importReport};
