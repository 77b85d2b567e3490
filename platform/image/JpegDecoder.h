#pragma once

#include "platform/image/Orientation.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>

namespace image {

// Decodes JPEG bytes into an upright picture (EXIF orientation applied). Greyscale and CMYK
// pictures come out as RGB. Reading the header is cheap and happens in the constructor, so the
// size is known before any pixel is decoded.
//
// Throws ImageError with a German message for anything that is not a whole, readable JPEG, and
// for pictures above maxPixels or needing more than maxWorkingMemory to decode (guards against
// files that claim enormous sizes).
class JpegDecoder {
public:
    static constexpr qint64 maxPixels = 200'000'000;
    static constexpr long maxWorkingMemory = 512L << 20; // libjpeg's buffers, besides the result

    explicit JpegDecoder(const QByteArray &jpegBytes);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder &) = delete;
    JpegDecoder &operator=(const JpegDecoder &) = delete;

    // The full size of the upright picture.
    QSize size() const;
    Orientation orientation() const;

    // The upright picture in QImage::Format_RGB32. With a minimum size, libjpeg's DCT scaling
    // (1/2, 1/4, 1/8) gives the smallest picture whose sides are both at least that large; a
    // picture smaller than the minimum comes at full size. Without one, at full size.
    QImage decode(QSize minimumSize = QSize());

    // The upright picture scaled to exactly the given size (aspect ratio is the caller's affair):
    // decoded at the smallest DCT scale that covers it, then resampled (see resampled()). Cheaper
    // than decode() plus scaling, since the picture is turned only once it is small.
    QImage decodeResampled(QSize size);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Convenience for one-off decoding of the full picture.
QImage decodeJpeg(const QByteArray &jpegBytes);

} // namespace image
