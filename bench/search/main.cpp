// Searching a large catalogue against bare fetches of the rows the windows first show.
//
//   tools/build.sh bench_search && build/bench/search/bench_search [rows]
//
// Fills a fresh database with 50,000 localities and 50,000 minerals (or the number given), then times,
// best of several rounds:
//  - the bare first 100 rows of the minerals' and the localities' list statements (goal at most 50 ms: the
//    name columns carry indexes in their sort order, so the server need not sort every row first);
//  - "suchen nach Ort" with "tal", from "Suchen" until the localities window has painted its first rows,
//    against the bare first 100 rows of the same statement (goal at most 1.5 times);
//  - "Mineral auswählen" prepared and shown until its list has painted, against the bare first 100 rows
//    of its statement (goal at most 2 times).

#include "bench/support/BenchSession.h"
#include "bench/support/LocalityFill.h"
#include "bench/support/MineralFill.h"
#include "catalogue/Fundorte.h"
#include "catalogue/MineralSelect.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "main/SucheFundort.h"
#include "parts/DataGrid.h"
#include "platform/fb/Statement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 7;

double best(const std::function<double()> &round)
{
    double result = 1e9;
    for (int i = 0; i < kRounds; ++i)
        result = std::min(result, round());
    return result;
}

double searchPlace(TfrmSucheFundort &dialog, TfrmFundorte &window)
{
    dialog.Prepare(SearchKind::Place);
    dialog.txtSuche->setText(QStringLiteral("tal"));
    QElapsedTimer timer;
    timer.start();
    dialog.cmdSaveClick();
    window.cxGrid1->viewport()->repaint();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    window.hide();
    QApplication::processEvents();
    return ms;
}

double showMineralPicker(TfrmMineralSelect &picker)
{
    QElapsedTimer timer;
    timer.start();
    picker.PrepareSelection();
    picker.show();
    picker.cxGrid->viewport()->repaint();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    picker.hide();
    QApplication::processEvents();
    return ms;
}

void printRatio(const char *what, double ms, double bare, double goal)
{
    std::printf("%-44s %8.2f ms  (%.2f x the bare fetch, goal at most %.1f)\n", what, ms, ms / bare, goal);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;

    BenchDatabase bench;
    TMainDataModule &data = bench.data;
    bench.connect();
    QElapsedTimer fillTimer;
    fillTimer.start();
    fillMinerals(data, rows);
    fillLocalities(data, rows);
    data.ReopenLookups();
    std::printf("%d minerals and %d localities inserted in %.1f s\n", rows, rows, fillTimer.elapsed() / 1000.0);

    int result = 0;
    {
        const QString allMinerals = QStringLiteral("select * from THAUPTMINERAL Order By HMINName");
        const QString allLocalities = QStringLiteral("select * from TFUNDORT Order by Fo_Fundort");
        const double minerals = best([&] { return bareFirstRows(data.MinDB, allMinerals); });
        const double localities = best([&] { return bareFirstRows(data.MinDB, allLocalities); });
        std::printf("%-44s %8.2f ms  (goal at most 50)\n", "bare first 100 minerals by name:", minerals);
        std::printf("%-44s %8.2f ms  (goal at most 50)\n", "bare first 100 localities by name:", localities);
        result |= minerals <= 50 && localities <= 50 ? 0 : 1;

        TfrmFundorte window;
        window.resize(1000, 700);
        TfrmSucheFundort dialog(&window);
        const QString placeSql =
            QStringLiteral("select * from TFUNDORT WHERE Upper(FO_Fundort) LIKE Upper(:SUCHE) Order by Fo_Fundort");
        const double barePlace = best([&] { return bareFirstRows(data.MinDB, placeSql, 100, QStringLiteral("SUCHE"), QStringLiteral("%tal%")); });
        const double place = best([&] { return searchPlace(dialog, window); });
        std::printf("%-44s %8.2f ms\n", "bare first 100 rows of the place search:", barePlace);
        printRatio("\"suchen nach Ort\" with \"tal\":", place, barePlace, 1.5);
        result |= place <= 1.5 * barePlace ? 0 : 1;

        TfrmMineralSelect picker;
        const QString pickSql = QStringLiteral("select MINKEY, HMINNAME, FARBE, PSEUDO1, ELEMENTE from THAUPTMINERAL Order by HMINNAME");
        const double barePick = best([&] { return bareFirstRows(data.MinDB, pickSql); });
        const double pick = best([&] { return showMineralPicker(picker); });
        std::printf("%-44s %8.2f ms\n", "bare first 100 rows of the mineral picker:", barePick);
        printRatio("\"Mineral auswählen\" prepared and shown:", pick, barePick, 2.0);
        result |= pick <= 2 * barePick ? 0 : 1;
    }
    return result;
}
