#include "platform/packet/DataPacketWriter.h"

#include "platform/codec/Cp1252.h"

namespace packet {

namespace {

class PacketBuilder {
public:
    void u8(quint8 value) { bytes_.append(char(value)); }
    void u16(quint16 value) { bytes_.append(encodeInteger(value, 2, false)); }
    void u32(quint32 value) { bytes_.append(encodeInteger(value, 4, false)); }
    void raw(const QByteArray &bytes) { bytes_.append(bytes); }
    void patchU16(qsizetype at, quint16 value) { bytes_.replace(at, 2, encodeInteger(value, 2, false)); }
    qsizetype size() const { return bytes_.size(); }
    QByteArray result() const { return bytes_; }

    void name(const QString &text)
    {
        const std::optional<QByteArray> encoded = cp1252::encode(text);
        if (!encoded || encoded->size() > 0xFF)
            throw PacketError(
                QStringLiteral("Der Name „%1“ kann im Datenpaket nicht gespeichert werden.").arg(text));
        u8(quint8(encoded->size()));
        raw(*encoded);
    }

    void layout(const FieldLayout &layout)
    {
        u16(layout.width);
        u16(layout.type);
    }

    // Arrays and fixed values are written as they are; a varying value gets its length prefix.
    void value(const FieldLayout &layout, const QByteArray &bytes, const QString &owner)
    {
        if (layout.isVarying() && !layout.isArray()) {
            if (layout.width != 1 && layout.width != 2 && layout.width != 4)
                throw PacketError(QStringLiteral("%1 hat die ungültige Breite %2 einer Längenangabe.")
                                      .arg(owner, QString::number(layout.width)));
            if (quint64(bytes.size()) >= (quint64(1) << (8 * layout.width)))
                throw PacketError(QStringLiteral("%1 ist mit %2 Bytes zu lang für das Datenpaket.")
                                      .arg(owner, QString::number(bytes.size())));
            raw(encodeInteger(bytes.size(), layout.width, false));
        } else if (!layout.isArray() && bytes.size() != layout.width) {
            throw PacketError(QStringLiteral("%1 hat %2 statt %3 Bytes.")
                                  .arg(owner, QString::number(bytes.size()), QString::number(layout.width)));
        }
        raw(bytes);
    }

    void properties(const QList<PacketProperty> &properties)
    {
        u16(quint16(properties.size()));
        for (const PacketProperty &property : properties) {
            name(property.name);
            layout(property.layout);
            value(property.layout, property.bytes, QStringLiteral("Die Eigenschaft „%1“").arg(property.name));
        }
    }

private:
    QByteArray bytes_;
};

void checkCounts(const DataPacket &dataPacket)
{
    if (dataPacket.columns.isEmpty() || dataPacket.columns.size() > 0xFFFF)
        throw PacketError(QStringLiteral("Ein Datenpaket braucht 1 bis 65535 Spalten, nicht %1.")
                              .arg(dataPacket.columns.size()));
    for (const PacketColumn &column : dataPacket.columns) {
        if (column.properties.size() > 0xFFFF)
            throw PacketError(QStringLiteral("Die Spalte „%1“ hat zu viele Eigenschaften.").arg(column.name));
    }
    if (dataPacket.properties.size() > 0xFFFF || dataPacket.rows.size() > 0xFFFFFFFF)
        throw PacketError(QStringLiteral("Das Datenpaket ist zu gross."));
}

} // namespace

QByteArray writeDataPacket(const DataPacket &dataPacket)
{
    checkCounts(dataPacket);
    PacketBuilder out;
    out.u32(kPacketMagic);
    out.u16(dataPacket.majorVersion);
    out.u16(dataPacket.minorVersion);
    out.u32(kHeaderSize);
    out.u16(quint16(dataPacket.columns.size()));
    out.u32(quint32(dataPacket.rows.size()));
    // The data offset is always filled in, whatever the caller's attributes say.
    out.u32(dataPacket.attributes | kDataOffsetFilled);
    const qsizetype dataOffsetField = out.size();
    out.u16(0);

    for (const PacketColumn &column : dataPacket.columns) {
        out.name(column.name);
        out.layout(column.layout);
        out.u16(column.attributes);
        out.properties(column.properties);
    }
    out.properties(dataPacket.properties);

    if (out.size() > 0xFFFF)
        throw PacketError(QStringLiteral("Die Spaltenbeschreibungen des Datenpakets sind zu gross."));
    out.patchU16(dataOffsetField, quint16(out.size()));

    const qsizetype columnCount = dataPacket.columns.size();
    for (qsizetype r = 0; r < dataPacket.rows.size(); ++r) {
        const PacketRow &row = dataPacket.rows[r];
        if (row.cells.size() != columnCount)
            throw PacketError(QStringLiteral("Datenzeile %1 hat %2 statt %3 Werte.")
                                  .arg(r + 1)
                                  .arg(row.cells.size())
                                  .arg(columnCount));
        out.u8(row.state);
        QByteArray flags((columnCount + 3) / 4, '\0');
        for (qsizetype j = 0; j < columnCount; ++j) {
            const int bits = (row.cells[j].null ? 1 : 0) | (row.cells[j].unchanged ? 2 : 0);
            flags[j / 4] = char(quint8(flags[j / 4]) | (bits << (2 * (j % 4))));
        }
        out.raw(flags);
        for (qsizetype j = 0; j < columnCount; ++j) {
            if (row.cells[j].hasValue())
                out.value(dataPacket.columns[j].layout, row.cells[j].bytes,
                          QStringLiteral("Der Wert der Spalte „%1“").arg(dataPacket.columns[j].name));
        }
    }
    return out.result();
}

} // namespace packet
