#pragma once
// Writes a QTextDocument as RTF that our reader and common word processors read back with
// the same text and formatting: fonts, sizes, bold, italic, underline, strike-out, super- and
// subscript, colours, paragraph alignment, indents and spacing, lists (as \pn paragraphs,
// which every RTF reader knows), pictures (PNG, or JPEG as read), tables and hyperlinks.
// Text is Windows-1252 with \u escapes for every other character.

#include <QByteArray>

class QTextDocument;

namespace richtext {

QByteArray writeRtf(const QTextDocument &document);

} // namespace richtext
