#pragma once
// The one seam through which a text document is printed (print dialog, then the printer), so that
// tests can see what would be printed without a printer or a display.

#include <functional>

class QTextDocument;
class QWidget;

namespace ui {

// Asks for the printer and prints document; false when the user cancels the dialog.
bool printDocument(QWidget *parent, const QTextDocument &document);

using DocumentPrinter = std::function<bool(const QTextDocument &)>;
// Replaces the dialog and the printer (tests); an empty function brings them back.
void replaceDocumentPrinting(DocumentPrinter printer);

} // namespace ui
