#pragma once

#include <QImage>
#include <QSize>

namespace image {

// Scales a picture to the given size, each axis on its own: shrinking averages the covered area
// (every source pixel counts by the share it covers), enlarging interpolates linearly.
// The result is opaque, in QImage::Format_RGB32.
QImage resampled(const QImage &source, QSize size);

} // namespace image
