#include "platform/help/PagePrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace help {

namespace {
void printWithDialog(const QTextDocument &page, QWidget *parent)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Hilfeseite drucken"));
    if (dialog.exec() == QDialog::Accepted)
        page.print(&printer);
}

PagePrinter &current()
{
    static PagePrinter printer = printWithDialog;
    return printer;
}
} // namespace

void printPage(const QTextDocument &page, QWidget *parent)
{
    current()(page, parent);
}

PagePrinter replacePagePrinter(PagePrinter printer)
{
    PagePrinter previous = current();
    current() = printer ? std::move(printer) : PagePrinter(printWithDialog);
    return previous;
}

} // namespace help
