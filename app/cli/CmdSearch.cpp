// stufarium-cli search --db PFAD ART BEGRIFF [--exakt]: finds localities or minerals as the search
// dialogs do and prints the key and name of each row found, in the order the window shows them.

#include "app/cli/CliCommand.h"
#include "core/MainData.h"
#include "main/SearchData.h"

#include <QTextStream>
#include <exception>

namespace {

const char *const Usage = "Aufruf: stufarium-cli search --db PFAD ART BEGRIFF [--exakt]\n"
                          "  ART: fundort, karte, hoehe, region, kanton, mineral, element\n";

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
    const std::optional<SearchKind> kind = words.size() == 2 ? kindNamed(words[0]) : std::nullopt;
    if (db.isEmpty() || !kind) {
        err << Usage;
        return 2;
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
    QList<QPair<QString, QString>> rows;
    try {
        TMainDataModule data;
        data.Connect(db);
        rows = SearchData::keysAndNames(data.MinDB, *kind, SearchData::selection(*kind, term, exact));
    } catch (const std::exception &e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 2;
    }
    if (rows.isEmpty()) {
        err << "Keine Suchresultate\n";
        return 1;
    }
    QTextStream out(stdout);
    for (const auto &[key, name] : rows)
        out << key << '\t' << name << '\n';
    return 0;
}

const CliCommand search{"search", "--db PFAD ART BEGRIFF [--exakt]",
                        "Fundorte oder Mineralien suchen wie die Suchdialoge (Schlüssel und Name je Zeile)", runSearch};

} // namespace
