#pragma once
// Reads a data packet: the header, column descriptions and packet properties at once, the rows one by one,
// so that a reader needing only the first rows never looks at damage further on.

#include "platform/packet/ByteCursor.h"
#include "platform/packet/DataPacket.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace packet {

class DataPacketReader {
public:
    // Throws PacketError for a wrong magic, a version above 3, no columns or damaged descriptions.
    explicit DataPacketReader(const QByteArray &bytes);

    // Everything but the rows.
    const DataPacket &metadata() const { return metadata_; }

    // The next row, or nullopt after the header's number of rows.
    // Throws PacketError for a damaged row, also when the data end before that number of rows.
    std::optional<PacketRow> nextRow();

private:
    void readHeader();
    PacketColumn readColumn(int number);
    // describe names a property by its name, for the message when the data end too early.
    using DescribeProperty = std::function<QString(const QString &name)>;
    QList<PacketProperty> readProperties(quint16 count, const DescribeProperty &describe);
    QByteArray readValue(const FieldLayout &layout);
    QByteArray readScalar(const FieldLayout &layout);
    quint16 checkedPrefixWidth(const FieldLayout &layout) const;

    ByteCursor cursor_;
    DataPacket metadata_;
    quint32 headerSize_ = 0;
    quint16 columnCount_ = 0;
    quint32 rowCount_ = 0;
    quint16 dataOffset_ = 0;
    quint32 rowsRead_ = 0;
};

// The whole packet with all its rows.
DataPacket readDataPacket(const QByteArray &bytes);

} // namespace packet
