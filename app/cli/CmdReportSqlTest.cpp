#include "app/cli/CliCommand.h"
#include "app/cli/ReportAnswers.h"
#include "core/Engine.h"
#include "core/MainData.h"

#include <QTextStream>

namespace {
const char *const Usage = "Aufruf: stufarium-cli report-sql-test --db PFAD --id REPORTID --sql 1|2|3 [--fo KEY] "
                          "[--min KEY] [--adr KEY]\n";

// One line of tab-separated values; NULL as nothing.
QString line(const QStringList &values)
{
    return values.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

int testSql(const QStringList &args)
{
    QString db;
    int id = -1, n = 0;
    bool ok = args.size() % 2 == 0;
    CurrentRowOptions rows;
    for (qsizetype i = 0; ok && i + 1 < args.size(); i += 2) {
        const QString &option = args[i];
        const QString &value = args[i + 1];
        if (option == QLatin1String("--db"))
            db = value;
        else if (option == QLatin1String("--id"))
            id = value.toInt(&ok);
        else if (option == QLatin1String("--sql"))
            n = value.toInt(&ok);
        else if (!rows.take(option, value, ok))
            ok = false;
    }
    if (!ok || db.isEmpty() || id < 0 || n < 1 || n > 3) {
        QTextStream(stderr) << Usage;
        return 2;
    }
    ReportSession session(db, rows);
    TMainDataModule &data = session.data;
    TEngine &engine = session.engine;
    data.tBericht.open();
    if (!data.tBericht.locate(QStringLiteral("REPORTID"), id)) {
        QTextStream(stderr) << "Es gibt keinen Bericht mit der Nummer " << id << ".\n";
        return 1;
    }
    const QString sql = data.tBericht.value(QStringLiteral("SQL%1").arg(n)).toString();
    QString error;
    if (!engine.TestReportSql(sql, error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    // An empty text runs nothing; what an earlier test left is no answer here.
    if (sql.isEmpty())
        return 0;
    fb::DataSet &result = data.ReportSQL1;
    QTextStream out(stdout);
    out << line(result.fieldNames());
    result.fetchAll();
    for (int row = 0; row < result.rowCount(); ++row) {
        QStringList values;
        for (int field = 0; field < result.fieldCount(); ++field)
            values << result.value(row, field).toString();
        out << line(values);
    }
    return 0;
}
}

static CliCommand sqlTestCommand{"report-sql-test",
                                 "--db PFAD --id REPORTID --sql 1|2|3 [--fo KEY] [--min KEY] [--adr KEY]",
                                 "ein SQL eines Berichts testen wie der Testknopf der Berichtverwaltung", testSql};
