#pragma once
// The thumbnail stored with every picture: the picture fitted into 150 × 150 pixels, on white,
// as a baseline JPEG of quality 90.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

namespace image {

// Where the thumbnail of a picture of a given (upright) size is drawn. Its size and the drawn
// rectangle are computed in two ways that may differ by one pixel, which stays white.
struct ThumbnailGeometry {
    static constexpr int box = 150;
    static constexpr int quality = 90;

    // Throws ImageError "Invalid Width" or "Invalid Height" when a side would be under one pixel.
    static ThumbnailGeometry forSource(QSize source);

    QSize size;
    QRect drawn;
};

// The thumbnail bitmap of a decoded upright picture. When the picture was decoded at a reduced
// scale, the geometry must still come from its full size (the rounding depends on it); a source
// already of the drawn rectangle's size is copied as it is.
QImage drawThumbnail(const QImage &source);
QImage drawThumbnail(const QImage &source, const ThumbnailGeometry &geometry);

// JPEG bytes of a picture to JPEG bytes of its thumbnail, decoding no more pixels than needed.
QByteArray makeThumbnail(const QByteArray &jpegBytes);

} // namespace image
