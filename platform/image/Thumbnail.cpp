#include "platform/image/Thumbnail.h"

#include "platform/image/ImageError.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace image {

namespace {

// Round half to even, as the stored thumbnails have always been computed.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

} // namespace

ThumbnailGeometry ThumbnailGeometry::forSource(QSize source)
{
    const double w = source.width();
    const double h = source.height();
    double tw = box;
    double th = box;
    if (w > h)
        th = roundHalfEven(h / (w / box));
    else
        tw = roundHalfEven(w / (h / box));
    // Written so that an empty source (0 ÷ 0 gives NaN) fails as well.
    if (!(tw >= 1))
        throw ImageError("Invalid Width");
    if (!(th >= 1))
        throw ImageError("Invalid Height");

    const double ratio = w / h;
    ThumbnailGeometry geometry;
    geometry.size = QSize(int(tw), int(th));
    if (ratio > 1.0) {
        // The two roundings may differ by one at an exact half; keep at least one drawn row.
        const int dh = std::max(1, int(roundHalfEven(tw / ratio)));
        geometry.drawn = QRect(0, (geometry.size.height() - dh) / 2, geometry.size.width(), dh);
    } else {
        const int dw = std::max(1, int(roundHalfEven(th * ratio))); // likewise one column
        geometry.drawn = QRect((geometry.size.width() - dw) / 2, 0, dw, geometry.size.height());
    }
    return geometry;
}

QImage drawThumbnail(const QImage &source)
{
    return drawThumbnail(source, ThumbnailGeometry::forSource(source.size()));
}

QImage drawThumbnail(const QImage &source, const ThumbnailGeometry &geometry)
{
    QImage thumbnail(geometry.size, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    // Clip in case the rectangle reaches past the bitmap (one rounding up, the other down).
    const QRect target = geometry.drawn.intersected(thumbnail.rect());
    const QImage scaled = resampled(source, geometry.drawn.size());
    const QPoint offset = target.topLeft() - geometry.drawn.topLeft();
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(thumbnail.scanLine(target.top() + y) + 4 * target.left(),
                    scaled.constScanLine(offset.y() + y) + 4 * offset.x(), std::size_t(4) * target.width());
    return thumbnail;
}

QByteArray makeThumbnail(const QByteArray &jpegBytes)
{
    JpegDecoder decoder(jpegBytes);
    const ThumbnailGeometry geometry = ThumbnailGeometry::forSource(decoder.size());
    const QImage drawn = decoder.decodeResampled(geometry.drawn.size());
    return encodeJpeg(drawThumbnail(drawn, geometry), ThumbnailGeometry::quality);
}

} // namespace image
