// stufarium-cli glossary --db PATH --search TEXT: ID and term of each entry the main window's
// look-up finds for TEXT; --show ID: the explanation of one entry as plain text.

#include "app/cli/CliCommand.h"
#include "app/cli/ReportAnswers.h"
#include "glossary/GlossaryData.h"

#include <QTextStream>

namespace {

const char *const Usage = "Aufruf: stufarium-cli glossary --db PFAD (--search TEXT | --show ID)\n";

int runGlossary(const QStringList &args)
{
    QString db, search, show;
    bool ok = args.size() == 4;
    for (qsizetype i = 0; ok && i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--db"))
            db = args[i + 1];
        else if (args[i] == QLatin1String("--search"))
            search = args[i + 1];
        else if (args[i] == QLatin1String("--show"))
            show = args[i + 1];
        else
            ok = false;
    }
    int id = 0;
    if (!show.isEmpty())
        id = show.toInt(&ok);
    if (!ok || db.isEmpty() || search.isEmpty() == show.isEmpty()) {
        QTextStream(stderr) << Usage;
        return 2;
    }
    ReportSession session(db, CurrentRowOptions());
    QTextStream out(stdout);
    if (!show.isEmpty()) {
        const std::optional<QString> text = GlossaryData::explanation(session.data.MinDB, id);
        if (!text) {
            QTextStream(stderr) << "Es gibt keinen Glossareintrag mit der ID " << id << ".\n";
            return 1;
        }
        out << *text << '\n';
        return 0;
    }
    if (!session.engine.OpenGlossarySearch(GlossaryData::lookupPattern(search))) {
        QTextStream(stderr) << "Keine Suchresultate gefunden.\n";
        return 1;
    }
    fb::DataSet &found = session.data.qryGlossar;
    found.fetchAll();
    for (int row = 0; row < found.rowCount(); ++row) {
        found.setCurrentRow(row);
        out << found.value(QStringLiteral("ID")).toInt() << '\t' << found.value(QStringLiteral("CAPTION")).toString() << '\n';
    }
    return 0;
}

const CliCommand glossary{"glossary", "--db PFAD (--search TEXT | --show ID)", "Glossar durchsuchen oder einen Eintrag zeigen",
                          runGlossary};

} // namespace
