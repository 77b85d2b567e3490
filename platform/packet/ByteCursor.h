#pragma once
// Bounds-checked reading of little-endian values from a byte buffer. Every read checks the remaining
// length first, so a damaged or lying file ends in a PacketError, never a read past the buffer.

#include "platform/packet/DataPacket.h"

#include <QByteArray>
#include <QString>
#include <utility>

namespace packet {

class ByteCursor {
public:
    explicit ByteCursor(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // What is being read, for the message when the data end too early.
    void setContext(const QString &context) { context_ = context; }
    const QString &context() const { return context_; }

    qsizetype position() const { return position_; }
    qsizetype remaining() const { return bytes_.size() - position_; }
    void seek(qsizetype position);

    quint8 u8() { return quint8(take(1)[0]); }
    quint16 u16() { return quint16(decodeUnsignedInteger(take(2))); }
    quint32 u32() { return quint32(decodeUnsignedInteger(take(4))); }
    QByteArray take(qsizetype count);
    // Fails unless `count` bytes remain; for checking a count read from the file before trusting it.
    void require(qsizetype count) const;

private:
    [[noreturn]] void throwTruncated() const;

    QByteArray bytes_;
    qsizetype position_ = 0;
    QString context_;
};

} // namespace packet
