#pragma once

#include <QByteArray>
#include <QImage>

namespace image {

// Encodes a picture as a baseline (not progressive) JPEG in 24-bit colour. Transparent parts are
// laid on white. Throws ImageError for a null picture or a quality outside 1 to 100.
QByteArray encodeJpeg(const QImage &picture, int quality = 90);

} // namespace image
