#pragma once
// The binary data packet of an in-memory dataset, as report exchange files (".hvrex") carry it:
// a header, column descriptions with their properties, packet properties and the rows.
// DataPacketReader reads one, writeDataPacket writes one; both know nothing of reports.

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>
#include <string>

namespace packet {

// A file that is not a packet of this form or is damaged, or a value the packet cannot hold;
// what() is German UTF-8 text for the user.
class PacketError : public std::runtime_error {
public:
    explicit PacketError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

constexpr quint32 kPacketMagic = 0xBDE01996;
constexpr quint16 kHighestKnownVersion = 3;
constexpr quint32 kHeaderSize = 24;
// Packet attribute bit: the header's data offset field is filled.
constexpr quint32 kDataOffsetFilled = 2;

// Field types of columns and properties: a base type plus the two flag bits.
namespace FieldType {
constexpr quint16 SignedInteger = 1;
constexpr quint16 UnsignedInteger = 2;
constexpr quint16 Text = 9;
constexpr quint16 Bytes = 11;
constexpr quint16 Varying = 0x40;
constexpr quint16 Array = 0x80;
} // namespace FieldType

// Row state bits.
namespace RowState {
constexpr quint8 Unchanged = 0;
constexpr quint8 Deleted = 2;
constexpr quint8 Inserted = 4;
constexpr quint8 Modified = 8;
} // namespace RowState

// How a value of a column or property is laid out. `width` is the size of a fixed value, or the size of
// the length prefix (1, 2 or 4) of a varying one; arrays have a 4-byte element count first.
struct FieldLayout {
    quint16 width = 0;
    quint16 type = 0;

    quint16 baseType() const { return type & ~(FieldType::Varying | FieldType::Array); }
    bool isVarying() const { return type & FieldType::Varying; }
    bool isArray() const { return type & FieldType::Array; }
    bool isInteger() const
    {
        return baseType() == FieldType::SignedInteger || baseType() == FieldType::UnsignedInteger;
    }
};

// A value as the packet holds it, in `bytes`: for a varying value the bytes after the length prefix;
// otherwise the whole encoded value (a fixed value's `width` bytes; an array's count and elements).
struct PacketProperty {
    QString name;
    FieldLayout layout;
    QByteArray bytes;

    static PacketProperty unsigned16(const QString &name, quint16 value);
    static PacketProperty varying(const QString &name, quint16 prefixWidth, quint16 type, const QByteArray &bytes);
};

struct PacketColumn {
    QString name;
    FieldLayout layout;
    quint16 attributes = 0;
    QList<PacketProperty> properties;
};

// One column of a row: the null and unchanged flag bits; `bytes` as for a property, used only when both
// flags are clear.
struct PacketCell {
    bool null = true;
    bool unchanged = false;
    QByteArray bytes;

    bool hasValue() const { return !null && !unchanged; }
    static PacketCell nullValue() { return {}; }
    static PacketCell value(const QByteArray &bytes) { return {false, false, bytes}; }
};

struct PacketRow {
    quint8 state = RowState::Unchanged;
    QList<PacketCell> cells;

    bool isDeleted() const { return state & RowState::Deleted; }
};

struct DataPacket {
    quint16 majorVersion = 1;
    quint16 minorVersion = 0;
    quint32 attributes = 3;
    QList<PacketColumn> columns;
    QList<PacketProperty> properties;
    QList<PacketRow> rows;

    // Index of the first column of that name, case ignored; -1 when there is none.
    qsizetype columnIndex(const QString &name) const;
};

// Little-endian integers of 1, 2, 4 or 8 bytes, as fixed values and length prefixes are stored.
qint64 decodeSignedInteger(const QByteArray &bytes);
quint64 decodeUnsignedInteger(const QByteArray &bytes);
// Throws PacketError when the value does not fit into `width` bytes.
QByteArray encodeInteger(qint64 value, quint16 width, bool isSigned);

} // namespace packet
