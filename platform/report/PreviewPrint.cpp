#include "platform/report/PreviewPrint.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace report {

std::vector<int> printedPages(const QPrinter &printer, int pageCount, int currentPage)
{
    std::vector<int> pages;
    int from = 1, to = pageCount;
    switch (printer.printRange()) {
    case QPrinter::AllPages:
    case QPrinter::Selection: break;
    case QPrinter::PageRange:
        from = std::max(1, printer.fromPage());
        to = std::min(pageCount, printer.toPage() > 0 ? printer.toPage() : pageCount);
        break;
    case QPrinter::CurrentPage: from = to = std::clamp(currentPage, 1, pageCount); break;
    }
    for (int page = from; page <= to; ++page)
        pages.push_back(page);
    return pages;
}

void printPages(QPrinter &printer, const PreparedReport &report, const std::vector<int> &pages)
{
    if (pages.empty())
        return;
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Der Drucker kann nicht gestartet werden."));
    const double dotsPerMm = printer.resolution() / 25.4;
    bool first = true;
    for (int number : pages) {
        if (number < 1 || number > report.pageCount())
            continue;
        if (!first && !printer.newPage())
            throw ReportError(QStringLiteral("Der Drucker hat den Druck abgebrochen."));
        first = false;
        const PreparedPage &page = report.pages[size_t(number - 1)];
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const double scale = std::min({1.0, paper.width() / (page.size.width() * dotsPerMm),
                                       paper.height() / (page.size.height() * dotsPerMm)});
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page, dotsPerMm);
        painter.restore();
    }
    painter.end();
}

} // namespace report
