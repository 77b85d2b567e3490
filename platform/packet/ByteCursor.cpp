#include "platform/packet/ByteCursor.h"

namespace packet {

void ByteCursor::seek(qsizetype position)
{
    if (position < 0 || position > bytes_.size())
        throwTruncated();
    position_ = position;
}

QByteArray ByteCursor::take(qsizetype count)
{
    require(count);
    QByteArray slice = bytes_.mid(position_, count);
    position_ += count;
    return slice;
}

void ByteCursor::require(qsizetype count) const
{
    if (count < 0 || count > remaining())
        throwTruncated();
}

void ByteCursor::throwTruncated() const
{
    throw PacketError(QStringLiteral("Die Datei ist unvollständig oder beschädigt: die Daten enden %1 vorzeitig "
                                     "(Byte %2).")
                          .arg(context_, QString::number(position_)));
}

} // namespace packet
