#pragma once
// Byte-level helpers for building packets by hand, independent of the library's writer, and printers
// so that failing comparisons show readable values.

#include "platform/packet/ReportExchange.h"

#include <QByteArray>
#include <QString>
#include <ostream>

void PrintTo(const QString &text, std::ostream *os);
void PrintTo(const QByteArray &bytes, std::ostream *os);

namespace packet {
void PrintTo(const ReportExchangeRecord &record, std::ostream *os);
}

namespace packettest {

// Appends little-endian fields, as the file tables list them.
class Bytes {
public:
    Bytes &u8(quint8 value);
    Bytes &u16(quint16 value);
    Bytes &u32(quint32 value);
    Bytes &raw(const QByteArray &bytes);
    // A one-byte length followed by the bytes (column and property names).
    Bytes &name(const QByteArray &text);
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// A report exchange file written byte by byte from the file tables: state 0, no packet properties.
// Its row is the one knownRecord() describes.
QByteArray handBuiltReportFile();
packet::ReportExchangeRecord knownRecord();

// A layout holding every byte value, zeros included.
QByteArray sampleLayout();

} // namespace packettest
