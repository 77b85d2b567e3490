#pragma once
// Text as the database holds it: Windows-1252 bytes.

#include "platform/codec/Cp1252.h"

namespace fb::cp1252 {

using ::cp1252::decode;

inline QString decode(const char *data, qsizetype size)
{
    return ::cp1252::decode(QByteArrayView(data, size));
}

// Encodes text; a character that Windows-1252 cannot hold raises fb::ValueError naming it, so that
// nothing is ever stored as '?'.
QByteArray encode(const QString &text);

} // namespace fb::cp1252
