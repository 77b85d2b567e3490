#pragma once
// Pictures and JPEG files made up for the image tests.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <array>
#include <cstdint>

namespace testpictures {

// Four flat quarters: red top-left, green top-right, blue bottom-left, yellow bottom-right.
QImage quarters(QSize size);
QColor quarterColour(char name); // 'R', 'G', 'B', 'Y'

QByteArray baselineJpeg(const QImage &picture, int quality = 95);
QByteArray progressiveJpeg(const QImage &picture);
QByteArray greyJpeg(QSize size, int level);
// Ink values as they go into the file; adobe also writes the Adobe marker.
QByteArray cmykJpeg(QSize size, std::array<std::uint8_t, 4> storedInks, bool adobe);

// The body of an APP1 segment holding only an orientation tag.
QByteArray exifSegment(int orientation, bool bigEndian);
// The JPEG with an APP1 segment inserted right after its start marker.
QByteArray withApp1(const QByteArray &jpeg, const QByteArray &app1Body);
// The JPEG with its frame header claiming another size.
QByteArray withFrameSize(const QByteArray &jpeg, int width, int height);

struct FrameInfo {
    int marker = 0; // 0xC0 for baseline
    int components = 0;
    int precision = 0;
};
FrameInfo frameInfo(const QByteArray &jpeg);

// The first row of the luminance quantisation table, which the quality setting scales.
std::array<int, 8> lumaQuantisationRow(const QByteArray &jpeg);

// The largest difference over red, green and blue.
int colourDistance(QColor a, QColor b);

} // namespace testpictures
