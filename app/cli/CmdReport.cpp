#include "app/cli/CliCommand.h"
#include "app/cli/ReportAnswers.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportModel.h"

#include <QTextStream>
#include <memory>

namespace {

const char *const Usage = "Aufruf: stufarium-cli report --db PFAD --name NAME [--fo KEY] [--min KEY] [--adr KEY] "
                          "[--glossar MUSTER] [--dialog NAME=WERT ...] --pdf DATEI\n";

int runReport(const QStringList &args)
{
    QString db, name, pdf, glossaryPattern;
    CurrentRowOptions rows;
    QStringList givenOptions;
    DialogAnswers answers;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        const QString &option = args[i];
        const QString &value = args[i + 1];
        bool ok = true;
        if (option == QLatin1String("--db"))
            db = value;
        else if (option == QLatin1String("--name"))
            name = value;
        else if (option == QLatin1String("--pdf"))
            pdf = value;
        else if (option == QLatin1String("--glossar"))
            glossaryPattern = value;
        else if (option == QLatin1String("--dialog"))
            answers.add(value);
        else if (!rows.take(option, value, ok))
            ok = false;
        givenOptions << option;
        if (!ok)
            db.clear();
    }
    if (db.isEmpty() || name.isEmpty() || pdf.isEmpty() || args.size() % 2 != 0) {
        QTextStream(stderr) << Usage;
        return 2;
    }
    ReportSession session(db, rows);
    TMainDataModule &data = session.data;
    TEngine &engine = session.engine;
    if (!glossaryPattern.isEmpty() && !engine.OpenGlossarySearch(glossaryPattern)) {
        QTextStream(stderr) << "Kein Glossareintrag passt zu \"" << glossaryPattern << "\".\n";
        return 1;
    }
    data.tBericht.open();
    if (!data.tBericht.locate(QStringLiteral("REPORTNAME"), name)) {
        QTextStream(stderr) << "Es gibt keinen Bericht \"" << name << "\".\n";
        return 1;
    }
    const QByteArray layoutBytes = data.tBericht.value(QStringLiteral("REPORT")).toByteArray();
    const std::unique_ptr<report::Report> layout = report::loadLayout(layoutBytes);
    QStringList sql;
    for (int n = 1; n <= 3; ++n)
        sql << data.tBericht.value(QStringLiteral("SQL%1").arg(n)).toString();
    // Without the row its placeholders stand for, a report would print an empty sheet.
    requireRowOptions(data.tBericht.value(QStringLiteral("REPORTNAME")).toString(), sql, *layout, givenOptions);
    answers.checkAgainst(*layout);
    engine.AskDialog = [&answers](report::DialogPage &page) {
        answers.fill(page);
        return true;
    };
    QString error;
    if (!engine.PrepareReportData(data.tBericht.value(QStringLiteral("REPORTID")).toInt(), error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    engine.ExportStoredReportPdf(layoutBytes, pdf);
    return 0;
}

int runReportCommand(const QStringList &args)
{
    try {
        return runReport(args);
    } catch (const UsageError &e) {
        QTextStream(stderr) << QString::fromUtf8(e.what()) << '\n';
        return 2;
    }
}
}

static CliCommand reportCommand{"report",
                                "--db PFAD --name NAME [--fo KEY] [--min KEY] [--adr KEY] [--glossar MUSTER] "
                                "[--dialog NAME=WERT ...] --pdf DATEI",
                                "Gespeicherten Bericht auf die gewählten Zeilen als PDF schreiben", runReportCommand};
