#pragma once
// Splits RTF bytes into groups, control words, control symbols and runs of text.
// Every call consumes at least one byte, so a reader driven by it always reaches the end,
// whatever the input holds.

#include <QByteArray>
#include <QByteArrayView>

namespace richtext {

struct RtfToken {
    enum Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };
    explicit RtfToken(Kind k) : kind(k) {}

    Kind kind = End;
    QByteArrayView word;   // ControlWord: the letters; Text: the run of bytes
    bool hasParameter = false;
    int parameter = 0;     // ControlWord: the number, saturated to 32 bits; HexByte: the byte
    char symbol = 0;       // ControlSymbol: the character after the backslash
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : input_(input) {}

    RtfToken next();
    // The raw bytes after \binN (fewer when the input ends first).
    QByteArrayView takeBinary(int count);
    // Skips to the end of the group that is open now (its closing brace consumed).
    void skipGroup();

private:
    RtfToken readControl();
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    QByteArrayView input_;
    qsizetype pos_ = 0;
};

} // namespace richtext
