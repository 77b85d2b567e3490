#pragma once
// Windows-1252 ("Windows Western") text, the 8-bit encoding of the texts in report exchange files.
// Qt 6 has no codec for it, so the 256 code points live in a table here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace packet {

// Every byte decodes: the five bytes Windows leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the
// C1 control characters of the same number, so that any byte sequence survives decoding and encoding.
QString decodeWindows1252(QByteArrayView bytes);

// nullopt when the text holds a character Windows-1252 cannot store.
std::optional<QByteArray> encodeWindows1252(QStringView text);

// The first character (as a whole code point) that Windows-1252 cannot store, or nullopt.
std::optional<char32_t> firstUnencodableWindows1252(QStringView text);

} // namespace packet
