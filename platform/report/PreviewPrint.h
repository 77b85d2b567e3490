#pragma once
// Prints prepared pages with the same painter as the screen and the PDF export. Each page is
// printed at its real size; a page larger than the printer's paper is shrunk to fit.

#include "platform/report/PreparedReport.h"

#include <vector>

class QPrinter;

namespace report {

// The pages (from 1) the printer's print range chooses; `currentPage` (from 1) serves "current page".
std::vector<int> printedPages(const QPrinter &printer, int pageCount, int currentPage);

// Prints the pages (from 1) on an already set-up printer. Throws ReportError when the printer
// cannot be started.
void printPages(QPrinter &printer, const PreparedReport &report, const std::vector<int> &pages);

} // namespace report
