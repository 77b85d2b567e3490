#include "platform/ui/DocumentPrinting.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace ui {

namespace {
DocumentPrinter replaced;
}

bool printDocument(QWidget *parent, const QTextDocument &document)
{
    if (replaced)
        return replaced(document);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.print(&printer);
    return true;
}

void replaceDocumentPrinting(DocumentPrinter printer)
{
    replaced = std::move(printer);
}

} // namespace ui
