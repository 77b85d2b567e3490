#include "platform/packet/Windows1252.h"

#include <QHash>
#include <array>

namespace packet {

namespace {

// Code points of the bytes 0x80 to 0x9F; all other bytes equal their Latin-1 code point.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> buildDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = (byte >= 0x80 && byte < 0xA0) ? kHighControlRange[byte - 0x80] : char16_t(byte);
    return table;
}

constexpr std::array<char16_t, 256> kDecodeTable = buildDecodeTable();

std::optional<char> encodeChar(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100))
        return char(ch);
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> map;
        for (int i = 0; i < int(kHighControlRange.size()); ++i)
            map.insert(kHighControlRange[i], char(0x80 + i));
        return map;
    }();
    const auto it = reverse.constFind(ch);
    if (it == reverse.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(kDecodeTable[quint8(bytes[i])]);
    return text;
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::optional<char> byte = encodeChar(text[i].unicode());
        if (!byte)
            return std::nullopt;
        bytes[i] = *byte;
    }
    return bytes;
}

std::optional<char32_t> firstUnencodableWindows1252(QStringView text)
{
    for (const uint codePoint : text.toUcs4()) {
        if (codePoint > 0xFFFF || !encodeChar(char16_t(codePoint)))
            return char32_t(codePoint);
    }
    return std::nullopt;
}

} // namespace packet
