#pragma once
// Windows-1252 ("Windows Western"), the single-byte code page of the database texts, of report
// exchange files and of most RTF documents. Qt 6 has no codec for it, so its 256 code points are
// mapped here, once for the whole program.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace cp1252 {

// Every byte decodes: the five bytes Windows leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// the C1 control characters of the same number, so any byte sequence survives decoding and encoding.
QString decode(QByteArrayView bytes);

// The byte for one character, if the code page holds it.
std::optional<char> byteFor(char32_t codePoint);

// nullopt when the text holds a character Windows-1252 cannot store.
std::optional<QByteArray> encode(QStringView text);

// The first character (a whole code point) that Windows-1252 cannot store, or nullopt.
std::optional<char32_t> firstUnencodable(QStringView text);

} // namespace cp1252
