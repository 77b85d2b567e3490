#pragma once
// Windows-1252, the single-byte code page of all text in the database.
// Qt 6 has no codec for it, so the 256 code points are mapped here.

#include <QByteArray>
#include <QString>
#include <optional>

namespace fb::cp1252 {

// Every byte maps to a character (the five bytes the code page leaves undefined map to the
// C1 control characters of the same value, as Windows does), so decoding never fails.
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);

// Encodes text; a character that Windows-1252 cannot hold raises fb::ValueError naming it.
QByteArray encode(const QString &text);

// The byte for one character, if the code page holds it.
std::optional<char> byteFor(char32_t codePoint);

} // namespace fb::cp1252
