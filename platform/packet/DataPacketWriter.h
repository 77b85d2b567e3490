#pragma once
// Writes a data packet: header, column descriptions, packet properties and rows, in that order.

#include "platform/packet/DataPacket.h"

#include <QByteArray>

namespace packet {

// Throws PacketError when the packet cannot be written as given: a value of the wrong size, a text too
// long for its length prefix, a row with the wrong number of cells, a name longer than 255 bytes.
QByteArray writeDataPacket(const DataPacket &dataPacket);

} // namespace packet
