// Opening "Stufarium verwalten" on a large catalogue against a bare fetch of the rows it first shows.
//
//   cmake --build build-windows --target bench_open_lists && build-windows/bench/open_lists/bench_open_lists [minerals]
//
// Fills a fresh database with 50,000 minerals (or the number given), then times, best of several rounds:
// the bare fetch of the first 100 rows of "select * from THAUPTMINERAL Order By HMINName" through a plain
// statement (the floor: the server must sort every row before it sends the first); and opening the minerals
// window as the main window's button does, until its list has painted the first rows.
// Goal: the window at most 2 times the bare fetch (rows beyond the visible ones come as the user scrolls).
// Then typing "Zoisit" (the last row by name) into the freshly opened list, against a bare fetch of every
// row of the same statement: type-ahead reads rows until the match and no further.

#include "bench/support/BenchSession.h"
#include "bench/support/MineralFill.h"
#include "parts/DataGrid.h"
#include "catalogue/vStufarium.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/fb/Statement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

namespace {

constexpr int kRounds = 7;

// The catalogue of the other list benchmarks, with "Zoisit" last by name for the type-ahead.
void fill(TMainDataModule &data, int minerals)
{
    fillMinerals(data, minerals);
    fb::Statement insert(data.MinDB, QStringLiteral("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (:k, :name)"));
    insert.setParam(QStringLiteral("k"), minerals);
    insert.setParam(QStringLiteral("name"), QStringLiteral("Zoisit"));
    insert.execute();
    data.Commit();
}

double typeAhead(TfrmStufarium &window)
{
    window.ShowWithSelect(kSelectAllMinerals);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    window.cxGrid1->keyboardSearch(QStringLiteral("Zoisit"));
    const double ms = timer.nsecsElapsed() / 1e6;
    if (MainDataModule->tStufarium.value(QStringLiteral("HMINNAME")).toString() != QStringLiteral("Zoisit"))
        std::printf("type-ahead did not find Zoisit\n");
    window.hide();
    QApplication::processEvents();
    return ms;
}

double openWindow(TfrmStufarium &window)
{
    QElapsedTimer timer;
    timer.start();
    window.ShowWithSelect(kSelectAllMinerals);
    window.cxGrid1->viewport()->repaint();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    window.hide();
    QApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int minerals = argc > 1 ? std::atoi(argv[1]) : 50000;

    BenchDatabase bench;
    TMainDataModule &data = bench.data;
    bench.connect();
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(data, minerals);
    data.ReopenLookups();
    std::printf("%d minerals inserted in %.1f s\n", minerals, fillTimer.elapsed() / 1000.0);

    int result = 0;
    {
        TfrmStufarium window;
        window.resize(1000, 700);
        double bare = 1e9;
        double open = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            bare = std::min(bare, bareFirstRows(data.MinDB, kSelectAllMinerals));
            open = std::min(open, openWindow(window));
        }
        std::printf("bare fetch of the first 100 rows: %8.2f ms\n", bare);
        std::printf("opening \"Stufarium verwalten\":   %8.2f ms  (%.2f x the bare fetch, goal at most 2)\n", open,
                    open / bare);
        std::printf("rows fetched by the window:        %d of %d\n", data.tStufarium.rowCount(), minerals);
        result = open <= 2 * bare ? 0 : 1;

        double all = 1e9;
        double typed = 1e9;
        for (int round = 0; round < 3; ++round) {
            all = std::min(all, bareFirstRows(data.MinDB, kSelectAllMinerals, std::numeric_limits<int>::max()));
            typed = std::min(typed, typeAhead(window));
        }
        std::printf("bare fetch of every row:          %8.2f ms\n", all);
        std::printf("typing \"Zoisit\" in the list:      %8.2f ms  (%.2f x fetching every row)\n", typed, typed / all);
    }
    return result;
}
