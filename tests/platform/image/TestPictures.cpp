#include "tests/platform/image/TestPictures.h"

#include "platform/image/JpegEncoder.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

namespace testpictures {

QColor quarterColour(char name)
{
    switch (name) {
    case 'R':
        return QColor(220, 30, 30);
    case 'G':
        return QColor(30, 200, 40);
    case 'B':
        return QColor(30, 40, 210);
    default:
        return QColor(230, 220, 30);
    }
}

QImage quarters(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&picture);
    painter.fillRect(0, 0, w, h, quarterColour('R'));
    painter.fillRect(w, 0, size.width() - w, h, quarterColour('G'));
    painter.fillRect(0, h, w, size.height() - h, quarterColour('B'));
    painter.fillRect(w, h, size.width() - w, size.height() - h, quarterColour('Y'));
    return picture;
}

QByteArray baselineJpeg(const QImage &picture, int quality)
{
    return image::encodeJpeg(picture, quality);
}

namespace {

// Writes pixels with libjpeg itself; the test inputs are valid, so the default error exit will do.
QByteArray compress(QSize size, J_COLOR_SPACE space, int components, const std::vector<std::uint8_t> &pixels,
                    bool progressive, bool adobe = true)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = JDIMENSION(size.width());
    cinfo.image_height = JDIMENSION(size.height());
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    cinfo.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = std::size_t(size.width()) * components;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray result(reinterpret_cast<const char *>(buffer), qsizetype(length));
    std::free(buffer);
    return result;
}

} // namespace

QByteArray progressiveJpeg(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.insert(pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + 3 * rgb.width());
    return compress(rgb.size(), JCS_RGB, 3, pixels, true);
}

QByteArray greyJpeg(QSize size, int level)
{
    return compress(size, JCS_GRAYSCALE, 1, std::vector<std::uint8_t>(std::size_t(size.width()) * size.height(), std::uint8_t(level)),
                    false);
}

QByteArray cmykJpeg(QSize size, std::array<std::uint8_t, 4> storedInks, bool adobe)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size.width() * size.height(); ++i)
        pixels.insert(pixels.end(), storedInks.begin(), storedInks.end());
    return compress(size, JCS_CMYK, 4, pixels, false, adobe);
}

QByteArray exifSegment(int orientation, bool bigEndian)
{
    auto u16 = [bigEndian](int v) {
        const char high = char(v >> 8);
        const char low = char(v & 0xff);
        QByteArray bytes;
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        return bytes;
    };
    auto u32 = [&](int v) { return bigEndian ? u16(v >> 16) + u16(v & 0xffff) : u16(v & 0xffff) + u16(v >> 16); };
    QByteArray body("Exif\0\0", 6);
    body += bigEndian ? QByteArray("MM") : QByteArray("II");
    body += u16(42) + u32(8);                     // first directory right after the header
    body += u16(1);                               // one entry
    body += u16(0x0112) + u16(3) + u32(1);        // orientation, SHORT, one value
    body += u16(orientation) + QByteArray(2, 0);  // value, padded to four bytes
    body += u32(0);                               // no further directory
    return body;
}

QByteArray withApp1(const QByteArray &jpeg, const QByteArray &app1Body)
{
    const int length = int(app1Body.size()) + 2;
    QByteArray segment{"\xff\xe1"};
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += app1Body;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

namespace {
// Offset of the first frame header (SOF0 to SOF2), or -1.
qsizetype frameOffset(const QByteArray &jpeg)
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        const int marker = uchar(jpeg[at + 1]);
        if (marker >= 0xc0 && marker <= 0xc2)
            return at;
        at += 2 + (uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]));
    }
    return -1;
}
} // namespace

QByteArray withFrameSize(const QByteArray &jpeg, int width, int height)
{
    const qsizetype at = frameOffset(jpeg);
    if (at < 0)
        throw std::runtime_error("no frame header");
    QByteArray patched = jpeg;
    patched[at + 5] = char(height >> 8);
    patched[at + 6] = char(height & 0xff);
    patched[at + 7] = char(width >> 8);
    patched[at + 8] = char(width & 0xff);
    return patched;
}

FrameInfo frameInfo(const QByteArray &jpeg)
{
    const qsizetype at = frameOffset(jpeg);
    if (at < 0)
        return {};
    return {uchar(jpeg[at + 1]), uchar(jpeg[at + 9]), uchar(jpeg[at + 4])};
}

std::array<int, 8> lumaQuantisationRow(const QByteArray &jpeg)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    std::array<int, 8> row{};
    for (int i = 0; i < 8; ++i)
        row[i] = cinfo.quant_tbl_ptrs[0]->quantval[i]; // natural order
    jpeg_destroy_decompress(&cinfo);
    return row;
}

int colourDistance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace testpictures
