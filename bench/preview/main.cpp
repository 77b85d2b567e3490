// Paging through a long report in the preview: how long opening, paging and paging back take.
// Run: QT_QPA_PLATFORM=offscreen build-<you>/bench/preview/bench_preview [pages]
#include "platform/report/DataSource.h"
#include "platform/report/PreviewPageView.h"
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? atoi(argv[1]) : 500;
    // A list of 40 rows per page with page header and footer, as the demo lists print.
    report::MemoryDataSource rows({"NAME", "FORMEL", "HAERTE"});
    for (int i = 0; i < wanted * 40; ++i)
        rows.addRow({QStringLiteral("Mineral %1").arg(i), QStringLiteral("Cu2(CO3)(OH)2"), 3.5 + i % 5});
    report::DataSources sources;
    sources.bind("rows", &rows);
    auto layout = report::newReport();
    auto add = [&](report::BandKind kind, double height, const QString &text, const QString &data = {}) {
        auto band = std::make_unique<report::Band>();
        band->kind = kind;
        band->name = QStringLiteral("Band%1").arg(layout->pages.front()->bands.size());
        band->height = height;
        band->dataSet = data;
        auto t = std::make_unique<report::TextObject>();
        t->name = band->name + QStringLiteral("Text");
        t->text = text;
        t->geometry = QRectF(0, 0, 180, height);
        band->objects.push_back(std::move(t));
        layout->pages.front()->bands.push_back(std::move(band));
    };
    add(report::BandKind::PageHeader, 10, QStringLiteral("Mineralliste – Seite [Page#] von [TotalPages#]"));
    add(report::BandKind::MasterData, 6.5, QStringLiteral("[rows.\"NAME\"]  [rows.\"FORMEL\"]  [rows.\"HAERTE\"]"), QStringLiteral("rows"));
    const report::PreparedReport pages = report::ReportEngine(sources).prepare(*layout);

    report::PreviewPageView view;
    view.resize(1300, 700);
    QElapsedTimer timer;
    timer.start();
    view.setReport(&pages);
    view.show();
    view.grab();
    const double open = timer.nsecsElapsed() / 1e6;

    timer.restart();
    for (int p = 0; p < pages.pageCount(); ++p) {
        view.goToPage(p);
        view.grab();
    }
    const double forward = timer.nsecsElapsed() / 1e6;
    timer.restart();
    for (int p = pages.pageCount() - 1; p >= pages.pageCount() - 10; --p) {
        view.goToPage(p);
        view.grab();
    }
    const double back = timer.nsecsElapsed() / 1e6;
    std::printf("pages %d\nopen and show first page: %.1f ms\n", pages.pageCount(), open);
    std::printf("paging forward: %.2f ms per page (%d pages drawn)\n", forward / pages.pageCount(), view.cache().renders());
    std::printf("paging back over cached pages: %.2f ms per page\n", back / 10);
    return 0;
}
