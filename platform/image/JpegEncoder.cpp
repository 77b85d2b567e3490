#include "platform/image/JpegEncoder.h"

#include "platform/image/JpegGuard.h"

#include <QPainter>
#include <QtEndian>
#include <cstdlib>
#include <vector>

namespace image {

namespace {

constexpr J_COLOR_SPACE rgb32Bytes = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

QImage opaqueRgb32(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, picture);
    return onWhite;
}

// libjpeg's compressor with its memory destination; both released on every path.
struct Compressor {
    Compressor()
    {
        cinfo.err = errors.manager();
        errors.guarded([this] { jpeg_create_compress(&cinfo); });
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }

    detail::JpegErrorManager errors{detail::JpegTask::Writing};
    jpeg_compress_struct cinfo{};
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
};

} // namespace

QByteArray encodeJpeg(const QImage &picture, int quality)
{
    if (picture.isNull())
        throw ImageError("Ein leeres Bild kann nicht als JPEG gespeichert werden.");
    if (quality < 1 || quality > 100)
        throw ImageError("Die JPEG-Qualität muss zwischen 1 und 100 liegen.");
    const QImage rgb = opaqueRgb32(picture);
    std::vector<JSAMPROW> rows(rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        rows[y] = const_cast<uchar *>(rgb.constScanLine(y)); // libjpeg only reads them

    Compressor c;
    c.errors.guarded([&c, &rgb, &rows, quality] {
        jpeg_mem_dest(&c.cinfo, &c.buffer, &c.size);
        c.cinfo.image_width = JDIMENSION(rgb.width());
        c.cinfo.image_height = JDIMENSION(rgb.height());
        c.cinfo.input_components = 4;
        c.cinfo.in_color_space = rgb32Bytes;
        jpeg_set_defaults(&c.cinfo); // YCbCr, three components, sequential
        jpeg_set_quality(&c.cinfo, quality, TRUE);
        c.cinfo.optimize_coding = TRUE; // smaller files, still baseline
        jpeg_start_compress(&c.cinfo, TRUE);
        while (c.cinfo.next_scanline < c.cinfo.image_height)
            jpeg_write_scanlines(&c.cinfo, rows.data() + c.cinfo.next_scanline,
                                 c.cinfo.image_height - c.cinfo.next_scanline);
        jpeg_finish_compress(&c.cinfo);
    });
    return QByteArray(reinterpret_cast<const char *>(c.buffer), qsizetype(c.size));
}

} // namespace image
