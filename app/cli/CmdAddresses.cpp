// stufarium-cli addresses --db PATH [--field Adressnummer|Nachname|Vorname|Ort --text TEXT]
// [--marked-by USER]: one line per address, ADRESSNUMMER, NACHNAME, VORNAME and ORT, ordered by
// Nachname and Vorname; a search finds what the address book's search finds.

#include "addresses/AddressData.h"
#include "app/cli/CliCommand.h"
#include "core/MainData.h"

#include <QTextStream>

namespace {

int runAddresses(const QStringList &args)
{
    QString db;
    std::optional<QString> field;
    std::optional<QString> text;
    std::optional<QString> markedBy;
    bool ok = args.size() % 2 == 0;
    for (qsizetype i = 0; ok && i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--db"))
            db = args[i + 1];
        else if (args[i] == QLatin1String("--field"))
            field = args[i + 1];
        else if (args[i] == QLatin1String("--text"))
            text = args[i + 1];
        else if (args[i] == QLatin1String("--marked-by"))
            markedBy = args[i + 1];
        else
            ok = false;
    }
    if (!ok || db.isEmpty() || field.has_value() != text.has_value()) {
        QTextStream(stderr) << "Aufruf: stufarium-cli addresses --db PFAD [--field Adressnummer|Nachname|Vorname|Ort "
                               "--text TEXT] [--marked-by BENUTZER]\n";
        return 2;
    }
    std::optional<AddressSearch> search;
    if (field) {
        const std::optional<AddressField> column = AddressData::fieldNamed(*field);
        if (!column) {
            QTextStream(stderr) << "Unbekanntes Suchfeld „" << *field
                                << "“: möglich sind Adressnummer, Nachname, Vorname und Ort.\n";
            return 1;
        }
        search = AddressSearch{*column, *text};
    }
    Selection found;
    try {
        found = AddressData::found(search, markedBy);
    } catch (const AddressSearchRefused &refused) {
        QTextStream(stderr) << refused.message() << '\n';
        return 1;
    }
    TMainDataModule data;
    data.Connect(db);
    fb::Statement rows(data.MinDB, found.sql);
    for (const auto &[name, value] : found.params)
        rows.setParam(name, value);
    rows.execute();
    QTextStream out(stdout);
    while (rows.fetch())
        out << rows.value(0).toString() << '\t' << rows.value(1).toString() << '\t' << rows.value(2).toString() << '\t'
            << rows.value(3).toString() << '\n';
    return 0;
}

const CliCommand addresses{"addresses",
                           "--db PFAD [--field Adressnummer|Nachname|Vorname|Ort --text TEXT] [--marked-by BENUTZER]",
                           "Adressen auflisten und suchen", runAddresses};

} // namespace
