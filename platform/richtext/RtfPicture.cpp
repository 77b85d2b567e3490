#include "platform/richtext/RtfPicture.h"

#include "platform/richtext/RtfUnits.h"

#include <QBuffer>
#include <QImageReader>

namespace richtext {

namespace {
// Pictures shown wider or taller than this are garbage measures.
constexpr double kMaxShownPixels = 4000;
} // namespace

QByteArray RtfPicture::data() const
{
    return binary.isEmpty() ? QByteArray::fromHex(hex) : binary;
}

QImage RtfPicture::decode(const QByteArray &bytes) const
{
    if (kind == Unsupported || bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, kind == Png ? "png" : "jpeg");
    return reader.read();
}

QSizeF RtfPicture::displaySize(QSize pixels) const
{
    if (goalWidth <= 0 || goalHeight <= 0) {
        if (scaleX == 100 && scaleY == 100)
            return {};
        return {pixels.width() * qBound(1, scaleX, 1000) / 100.0, pixels.height() * qBound(1, scaleY, 1000) / 100.0};
    }
    const double width = twipsToPixels(goalWidth) * qBound(1, scaleX, 1000) / 100.0;
    const double height = twipsToPixels(goalHeight) * qBound(1, scaleY, 1000) / 100.0;
    return {qMin(width, kMaxShownPixels), qMin(height, kMaxShownPixels)};
}

} // namespace richtext
