#pragma once
// Windows code pages as RTF names them (\ansicpg1252, \fcharset238, ...).
// Windows-1252 is mapped by a table of its own, so the common case needs no converter; other
// pages go through QStringDecoder, and a page it does not know falls back to Windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace richtext {

class CodePage {
public:
    explicit CodePage(int number = 1252);

    int number() const { return number_; }
    QString decode(const QByteArray &bytes);

    // The Windows code page of an RTF font character set (\fcharsetN); 0 when the set has none
    // of its own (the document's code page applies).
    static int forCharset(int charset);

private:
    int number_;
    std::optional<QStringDecoder> decoder_;
};

namespace cp1252 {
QString decode(const char *data, qsizetype size);
// The byte for one UTF-16 unit, if Windows-1252 holds it.
std::optional<char> byteFor(char16_t unit);
} // namespace cp1252

} // namespace richtext
