// Opening "Adressverwaltung" on a large address book, and a search in it, against bare fetches.
//
//   tools/build.sh bench_address_book && build/bench/address_book/bench_address_book [addresses]
//
// Fills a fresh database with 50,000 addresses (or the number given; one in 50 named "Müller…"),
// then times, best of several rounds:
// - the bare fetch of the first 100 rows of "select * from Adressen Order by Nachname, Vorname"
//   through a plain statement, against PrepareAddressBook as the main window's button runs it,
//   until the list has painted its first rows;
// - the bare parameterised query "… WHERE UPPER(NACHNAME) LIKE UPPER(:P) Order by Nachname, Vorname"
//   with "Mü%" (first 100 rows), against the search "Mü*" on "Nachname" until the matches show.
// Goal: each at most 2 times its bare fetch.

#include "bench/support/BenchSession.h"
#include "addresses/Adressverwaltung.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "parts/DataGrid.h"
#include "platform/fb/Statement.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 5;

void fill(TMainDataModule &data, int addresses)
{
    // The block's own variables are written ":i"; it runs unprepared, so no parameter is read from them.
    data.MinDB.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, STRASSE, PLZ, ORT, LAND, ADRESSE_IST_AKTIV, NATPERS) "
        "values (:i, iif(mod(:i, 50) = 0, 'M' || ascii_char(252) || 'ller' || :i, 'Name' || lpad(mod(:i * 7919, 100000), 6, '0')), "
        "'Vorname' || mod(:i, 97), 'Strasse ' || mod(:i, 300), lpad(1000 + mod(:i, 8000), 4, '0'), "
        "'Ort' || mod(:i, 500), 'Schweiz', 1, mod(:i, 2)); i = i + 1; end end").arg(addresses));
    data.Commit();
}

double shown(TfrmAdressverwaltung &window, const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    window.cxGrid1->viewport()->repaint();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int addresses = argc > 1 ? std::atoi(argv[1]) : 50000;

    BenchDatabase bench;
    TMainDataModule &data = bench.data;
    bench.engine.UserName = QStringLiteral("bench");
    bench.connect();
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(data, addresses);
    data.ReopenLookups();
    std::printf("%d addresses inserted in %.1f s\n", addresses, fillTimer.elapsed() / 1000.0);

    TfrmAdressverwaltung window;
    window.resize(1000, 700);
    const QString all = QStringLiteral("select * from Adressen Order by Nachname, Vorname");
    const QString like = QStringLiteral("select * from Adressen WHERE UPPER(NACHNAME) LIKE UPPER(:P) Order by Nachname, Vorname");
    double bareOpen = 1e9, open = 1e9, bareSearch = 1e9, search = 1e9;
    int matches = 0;
    for (int round = 0; round < kRounds; ++round) {
        bareOpen = std::min(bareOpen, bareFirstRows(data.MinDB, all));
        open = std::min(open, shown(window, [&] { window.ShowWithSelect(AddressData::all()); }));
        bareSearch = std::min(bareSearch, bareFirstRows(data.MinDB, like, 100, QStringLiteral("P"), QStringLiteral("Mü%")));
        search = std::min(search, shown(window, [&] {
                              window.comSuchenNach->setCurrentIndex(static_cast<int>(AddressField::Nachname));
                              window.txtSuche->setText(QStringLiteral("Mü*"));
                              window.cmdSuchenClick();
                          }));
        matches = data.tAdressen.rowCount();
        window.hide();
        QApplication::processEvents();
    }
    std::printf("bare fetch of the first 100 rows:  %8.2f ms\n", bareOpen);
    std::printf("PrepareAddressBook until shown:    %8.2f ms  (%.2f x, goal at most 2)\n", open, open / bareOpen);
    std::printf("bare LIKE query, first 100 rows:   %8.2f ms\n", bareSearch);
    std::printf("search \"Mü*\" until shown:          %8.2f ms  (%.2f x, goal at most 2; %d rows fetched)\n", search,
                search / bareSearch, matches);
    return open <= 2 * bareOpen && search <= 2 * bareSearch ? 0 : 1;
}
