#pragma once
// Printing a help page: the print dialog, then the printer. Tests replace it so that no dialog opens.

#include <functional>

class QTextDocument;
class QWidget;

namespace help {

using PagePrinter = std::function<void(const QTextDocument &page, QWidget *parent)>;

void printPage(const QTextDocument &page, QWidget *parent);
// Replaces the printer; an empty function restores the print dialog. Returns the one replaced.
PagePrinter replacePagePrinter(PagePrinter printer);

} // namespace help
