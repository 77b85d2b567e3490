#pragma once
// Windows code pages as RTF names them (\ansicpg1252, \fcharset238, ...).
// Windows-1252 has its own table (platform/codec), so the common case needs no converter; other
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


} // namespace richtext
