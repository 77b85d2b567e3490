#include "platform/packet/DataPacketReader.h"

#include "platform/codec/Cp1252.h"

namespace packet {

DataPacketReader::DataPacketReader(const QByteArray &bytes) : cursor_(bytes)
{
    readHeader();
    cursor_.seek(headerSize_);
    for (int i = 0; i < columnCount_; ++i)
        metadata_.columns.append(readColumn(i + 1));
    cursor_.setContext(QStringLiteral("in den Paketeigenschaften"));
    metadata_.properties = readProperties(cursor_.u16(), [](const QString &name) {
        return QStringLiteral("in der Paketeigenschaft „%1“").arg(name);
    });

    if (metadata_.attributes & kDataOffsetFilled) {
        // Rows cannot start inside the descriptions just read.
        if (dataOffset_ < cursor_.position() || dataOffset_ > cursor_.position() + cursor_.remaining())
            throw PacketError(QStringLiteral("Die Datei ist beschädigt: der Beginn der Datenzeilen (Byte %1) "
                                             "liegt ausserhalb der Daten.")
                                  .arg(dataOffset_));
        cursor_.seek(dataOffset_);
    }
}

void DataPacketReader::readHeader()
{
    cursor_.setContext(QStringLiteral("im Dateikopf"));
    if (cursor_.remaining() < 4 || cursor_.u32() != kPacketMagic)
        throw PacketError(QStringLiteral("Die Datei ist kein Datenpaket eines Berichtexports (unbekannte Kennung)."));
    metadata_.majorVersion = cursor_.u16();
    metadata_.minorVersion = cursor_.u16();
    if (metadata_.majorVersion > kHighestKnownVersion || metadata_.minorVersion > kHighestKnownVersion)
        throw PacketError(QStringLiteral("Das Datenpaket hat die Version %1.%2; gelesen werden nur Versionen bis %3.")
                              .arg(metadata_.majorVersion)
                              .arg(metadata_.minorVersion)
                              .arg(kHighestKnownVersion));
    headerSize_ = cursor_.u32();
    columnCount_ = cursor_.u16();
    rowCount_ = cursor_.u32();
    metadata_.attributes = cursor_.u32();
    dataOffset_ = cursor_.u16();
    if (headerSize_ < kHeaderSize)
        throw PacketError(QStringLiteral("Die Datei ist beschädigt: ungültige Grösse des Dateikopfs (%1).")
                              .arg(headerSize_));
    if (columnCount_ == 0)
        throw PacketError(QStringLiteral("Das Datenpaket enthält keine Spalten."));
}

PacketColumn DataPacketReader::readColumn(int number)
{
    cursor_.setContext(QStringLiteral("in der Beschreibung der Spalte %1").arg(number));
    PacketColumn column;
    column.name = cp1252::decode(cursor_.take(cursor_.u8()));
    cursor_.setContext(QStringLiteral("in der Beschreibung der Spalte „%1“").arg(column.name));
    column.layout.width = cursor_.u16();
    column.layout.type = cursor_.u16();
    column.attributes = cursor_.u16();
    checkedPrefixWidth(column.layout);
    column.properties = readProperties(cursor_.u16(), [&column](const QString &name) {
        return QStringLiteral("in der Eigenschaft „%1“ der Spalte „%2“").arg(name, column.name);
    });
    return column;
}

QList<PacketProperty> DataPacketReader::readProperties(quint16 count, const DescribeProperty &describe)
{
    // No list is reserved from a count the file may lie about; each property reads at least 5 bytes.
    QList<PacketProperty> properties;
    for (quint16 i = 0; i < count; ++i) {
        PacketProperty property;
        property.name = cp1252::decode(cursor_.take(cursor_.u8()));
        cursor_.setContext(describe(property.name));
        property.layout.width = cursor_.u16();
        property.layout.type = cursor_.u16();
        property.bytes = readValue(property.layout);
        properties.append(property);
    }
    return properties;
}

quint16 DataPacketReader::checkedPrefixWidth(const FieldLayout &layout) const
{
    if (layout.isVarying() && layout.width != 1 && layout.width != 2 && layout.width != 4)
        throw PacketError(QStringLiteral("Die Datei ist beschädigt: ungültige Breite %1 einer Längenangabe %2.")
                              .arg(QString::number(layout.width), cursor_.context()));
    return layout.width;
}

QByteArray DataPacketReader::readValue(const FieldLayout &layout)
{
    if (!layout.isArray())
        return readScalar(layout);
    const qsizetype start = cursor_.position();
    const quint32 count = cursor_.u32();
    // Every element takes at least its width (a fixed size or a length prefix), and at least one byte is
    // assumed for a width of 0, so a lying count ends at the end of the data instead of looping on.
    cursor_.require(qsizetype(count) * qMax<qsizetype>(layout.width, 1));
    const FieldLayout element{layout.width, quint16(layout.type & ~FieldType::Array)};
    for (quint32 i = 0; i < count; ++i)
        readScalar(element);
    const qsizetype end = cursor_.position();
    cursor_.seek(start);
    return cursor_.take(end - start);
}

QByteArray DataPacketReader::readScalar(const FieldLayout &layout)
{
    if (!layout.isVarying())
        return cursor_.take(layout.width);
    const QByteArray prefix = cursor_.take(checkedPrefixWidth(layout));
    // At most 4 bytes, so the length fits; take() checks it against the data before copying.
    return cursor_.take(qsizetype(decodeUnsignedInteger(prefix)));
}

std::optional<PacketRow> DataPacketReader::nextRow()
{
    if (rowsRead_ >= rowCount_)
        return std::nullopt;
    ++rowsRead_;
    cursor_.setContext(QStringLiteral("in Datenzeile %1").arg(rowsRead_));

    PacketRow row;
    row.state = cursor_.u8();
    const QByteArray flags = cursor_.take((metadata_.columns.size() + 3) / 4);
    for (qsizetype j = 0; j < metadata_.columns.size(); ++j) {
        const int bits = quint8(flags[j / 4]) >> (2 * (j % 4));
        PacketCell cell{bool(bits & 1), bool(bits & 2), {}};
        if (cell.hasValue()) {
            cursor_.setContext(QStringLiteral("im Wert der Spalte „%1“ in Datenzeile %2")
                                   .arg(metadata_.columns[j].name, QString::number(rowsRead_)));
            cell.bytes = readValue(metadata_.columns[j].layout);
        }
        row.cells.append(cell);
    }
    return row;
}

DataPacket readDataPacket(const QByteArray &bytes)
{
    DataPacketReader reader(bytes);
    DataPacket result = reader.metadata();
    while (std::optional<PacketRow> row = reader.nextRow())
        result.rows.append(std::move(*row));
    return result;
}

} // namespace packet
