#pragma once
// Reads RTF into a QTextDocument: text with its fonts, sizes, styles and colours, paragraph
// alignment, indents and spacing, bulleted and numbered lists, PNG and JPEG pictures, simple
// tables and hyperlink fields. Parts it does not know are passed over.
//
// Broken input (truncated, unbalanced, garbage) yields as much text as can be found; reading
// never fails, never loops and stays within the memory the input itself needs.

#include <QByteArrayView>

class QTextDocument;

namespace richtext {

// Appends the content of rtf to document, which is normally empty.
void readRtf(QByteArrayView rtf, QTextDocument &document);

} // namespace richtext
