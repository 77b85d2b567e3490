// Opening "Stufarium verwalten" on a large catalogue through a Firebird server on 127.0.0.1 against
// the embedded engine, in the same run on the same database file.
//
//   cmake --build build --target bench_server && build/bench/server/bench_server [minerals]
//
// Fills a fresh database with 50,000 minerals (or the number given) through the embedded engine,
// times opening the minerals window as the main window's button does until its list has painted the
// first rows (best of several rounds), detaches, starts Debian's Firebird server of its own (as the
// tests do) and times the same through it. Goal: the server at most 1.5 times the embedded engine.

#include "parts/DataGrid.h"
#include "catalogue/vStufarium.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/fb/Statement.h"
#include "tests/support/FirebirdServer.h"

#include <QApplication>
#include "bench/support/MineralFill.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRounds = 7;


// Best time of opening the minerals window on the database named, in milliseconds.
double openMinerals(const QString &database, const QString &iniFile, int fillWith)
{
    TMainDataModule data;
    MainDataModule = &data;
    TEngine engine(iniFile);
    Engine = &engine;
    data.Connect(database);
    engine.InitCloseQuestion();
    if (fillWith > 0)
        fillMinerals(data, fillWith);
    data.ReopenLookups();
    double best = 1e9;
    {
        TfrmStufarium window;
        window.resize(1000, 700);
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            window.ShowWithSelect(kSelectAllMinerals);
            window.cxGrid1->viewport()->repaint();
            QApplication::processEvents();
            best = std::min(best, timer.nsecsElapsed() / 1e6);
            window.hide();
            QApplication::processEvents();
        }
    }
    Engine = nullptr;
    MainDataModule = nullptr;
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("StufariumBench"));
    const int minerals = argc > 1 ? std::atoi(argv[1]) : 50000;

    // Both engines must never hold the file at once: the embedded run ends before the server starts.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.fdb"));
    const QString ini = folder.filePath(QStringLiteral("stufarium.ini"));
    fb::ConnectParams params;
    params.database = path;
    params.user = QString::fromLatin1(kDatabaseUser);
    params.password = QString::fromLatin1(kDatabasePassword);
    schema::createDatabase(params, schema::kCurrentVersion);

    QElapsedTimer fillTimer;
    fillTimer.start();
    openMinerals(path, ini, minerals);
    std::printf("%d minerals inserted in %.1f s\n", minerals, fillTimer.elapsed() / 1000.0);
    const double embedded = openMinerals(path, ini, 0);

    testsupport::FirebirdServer server;
    if (!server.unavailable().isEmpty()) {
        std::fprintf(stderr, "Firebird-Server nicht verfügbar: %s\n", qPrintable(server.unavailable()));
        return 2;
    }
    const double served = openMinerals(server.params(path).database, ini, 0);
    std::printf("opening \"Stufarium verwalten\", embedded engine:  %8.2f ms\n", embedded);
    std::printf("opening \"Stufarium verwalten\", server 127.0.0.1: %8.2f ms  (%.2f x, goal at most 1.5)\n", served,
                served / embedded);
    return served <= 1.5 * embedded ? 0 : 1;
}
