#include "platform/packet/DataPacket.h"

namespace packet {

PacketProperty PacketProperty::unsigned16(const QString &name, quint16 value)
{
    return {name, {2, FieldType::UnsignedInteger}, encodeInteger(value, 2, false)};
}

PacketProperty PacketProperty::varying(const QString &name, quint16 prefixWidth, quint16 type,
                                       const QByteArray &bytes)
{
    return {name, {prefixWidth, quint16(type | FieldType::Varying)}, bytes};
}

qsizetype DataPacket::columnIndex(const QString &name) const
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

quint64 decodeUnsignedInteger(const QByteArray &bytes)
{
    quint64 value = 0;
    for (qsizetype i = qMin<qsizetype>(bytes.size(), 8) - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[i]);
    return value;
}

qint64 decodeSignedInteger(const QByteArray &bytes)
{
    const quint64 raw = decodeUnsignedInteger(bytes);
    const int bits = int(qMin<qsizetype>(bytes.size(), 8)) * 8;
    if (bits == 0 || bits == 64)
        return qint64(raw);
    const quint64 signBit = quint64(1) << (bits - 1);
    return qint64((raw ^ signBit) - signBit);
}

QByteArray encodeInteger(qint64 value, quint16 width, bool isSigned)
{
    if (width != 1 && width != 2 && width != 4 && width != 8)
        throw PacketError(QStringLiteral("Eine Ganzzahl kann nicht in %1 Bytes gespeichert werden.").arg(width));
    if (width < 8) {
        const int bits = width * 8;
        const qint64 low = isSigned ? -(qint64(1) << (bits - 1)) : 0;
        const qint64 high = isSigned ? (qint64(1) << (bits - 1)) - 1 : (qint64(1) << bits) - 1;
        if (value < low || value > high)
            throw PacketError(QStringLiteral("Der Wert %1 passt nicht in %2 Bytes.").arg(value).arg(width));
    } else if (!isSigned && value < 0) {
        throw PacketError(QStringLiteral("Der Wert %1 passt nicht in %2 Bytes.").arg(value).arg(width));
    }
    QByteArray bytes(width, Qt::Uninitialized);
    auto raw = quint64(value);
    for (int i = 0; i < width; ++i, raw >>= 8)
        bytes[i] = char(raw & 0xFF);
    return bytes;
}

} // namespace packet
