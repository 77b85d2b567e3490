#pragma once
// The EXIF orientation of a photo: how the stored pixels must be turned to stand upright.

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

namespace image {

// EXIF values 1 to 8: 1 upright, 2 mirrored left-right, 3 turned 180°, 4 mirrored top-bottom,
// 5 transposed, 6 to be turned 90° clockwise, 7 transversed, 8 to be turned 90° anticlockwise.
using Orientation = int;

// Reads the orientation tag from the body of an APP1 "Exif" segment (starting with "Exif\0\0").
// Anything missing, damaged or out of range counts as upright (1).
Orientation exifOrientation(std::span<const std::uint8_t> app1);

// True for 5 to 8, where the upright picture's width is the stored height.
bool swapsSides(Orientation orientation);
QSize uprightSize(QSize stored, Orientation orientation);

// The stored picture turned upright.
QImage toUpright(const QImage &stored, Orientation orientation);

} // namespace image
