// stufarium-cli search --db PFAD ART BEGRIFF [--exakt]: finds localities or minerals as the search
// dialogs do and prints the key and name of each row found, in the order the window shows them.
// stufarium-cli search --db PFAD erweitert BEDINGUNG: localities by a condition in the text form of
// the extended search, read by its parser (never passed on as statement text).

#include "app/cli/CliCommand.h"
#include "core/MainData.h"
#include "main/ConditionData.h"
#include "main/SearchData.h"

#include <QTextStream>
#include <exception>

namespace {

const char *const Usage = "Aufruf: stufarium-cli search --db PFAD ART BEGRIFF [--exakt]\n"
                          "       stufarium-cli search --db PFAD erweitert BEDINGUNG\n"
                          "  ART: fundort, karte, hoehe, region, kanton, mineral, element\n";

// The rows of the extended search; its conditions are refused before anything is searched.
QList<QPair<QString, QString>> extendedSearch(const QString &db, const QString &condition)
{
    TMainDataModule data;
    data.Connect(db);
    const QList<ConditionColumn> columns = ConditionData::columns(data.MinDB);
    const Selection found = ConditionData::selection(ConditionData::parse(condition, columns), columns);
    // Localities, listed like those of a place name search.
    return SearchData::keysAndNames(data.MinDB, SearchKind::Place, found);
}

std::optional<SearchKind> kindNamed(const QString &name)
{
    static const std::pair<const char *, SearchKind> kinds[] = {
        {"fundort", SearchKind::Place},   {"karte", SearchKind::MapSheet},     {"hoehe", SearchKind::Height},
        {"region", SearchKind::Region},   {"kanton", SearchKind::Canton},      {"mineral", SearchKind::MineralName},
        {"element", SearchKind::Element},
    };
    for (const auto &[text, kind] : kinds)
        if (name == QLatin1String(text))
            return kind;
    return std::nullopt;
}

int print(const QList<QPair<QString, QString>> &rows)
{
    if (rows.isEmpty()) {
        QTextStream(stderr) << "Keine Suchresultate\n";
        return 1;
    }
    QTextStream out(stdout);
    for (const auto &[key, name] : rows)
        out << key << '\t' << name << '\n';
    return 0;
}

int runSearch(const QStringList &args)
{
    QTextStream err(stderr);
    QString db;
    bool exact = false;
    QStringList words;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            db = args[++i];
        else if (args[i] == QLatin1String("--exakt"))
            exact = true;
        else
            words << args[i];
    }
    const bool extended = words.size() == 2 && words[0] == QLatin1String("erweitert");
    const std::optional<SearchKind> kind = words.size() == 2 ? kindNamed(words[0]) : std::nullopt;
    if (db.isEmpty() || (!kind && !extended) || (extended && exact)) {
        err << Usage;
        return 2;
    }
    QList<QPair<QString, QString>> rows;
    if (extended) {
        try {
            rows = extendedSearch(db, words[1]);
        } catch (const std::exception &e) {
            err << QString::fromUtf8(e.what()) << '\n';
            return 2;
        }
        return print(rows);
    }
    if (exact && !SearchData::offersExact(*kind)) {
        err << "--exakt gilt nur für fundort, region, mineral und element.\n";
        return 2;
    }
    const QString &term = words[1];
    const QString refused = SearchData::refusal(*kind, term);
    if (!refused.isEmpty()) {
        err << refused << '\n';
        return 2;
    }
    try {
        TMainDataModule data;
        data.Connect(db);
        rows = SearchData::keysAndNames(data.MinDB, *kind, SearchData::selection(*kind, term, exact));
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 2;
    }
    return print(rows);
}

const CliCommand search{"search", "--db PFAD ART BEGRIFF [--exakt] | --db PFAD erweitert BEDINGUNG",
                        "Fundorte oder Mineralien suchen wie die Suchdialoge (Schlüssel und Name je Zeile)", runSearch};

} // namespace
