#include "app/cli/CliCommand.h"
#include "core/MainData.h"
#include "reports/ReportGroups.h"

#include <QTextStream>

namespace {
int listReports(const QStringList &args)
{
    if (args.size() != 2 || args.first() != QLatin1String("--db")) {
        QTextStream(stderr) << "Aufruf: stufarium-cli report-list --db PFAD\n";
        return 2;
    }
    TMainDataModule data;
    data.Connect(args.at(1));
    fb::DataSet &reports = data.tBericht;
    reports.open();
    QTextStream out(stdout);
    for (const ReportGroup &group : groupReports(reports))
        for (int row : group.rows) {
            reports.setCurrentRow(row);
            out << group.category.toString() << '\t' << reports.value(QStringLiteral("REPORTNAME")).toString() << '\t'
                << reports.value(QStringLiteral("REPORTID")).toString() << '\n';
        }
    return 0;
}
}

static CliCommand listCommand{"report-list", "--db PFAD",
                              "Berichte auflisten wie in der Berichtverwaltung (Kategorie, Name, Nummer)", listReports};
