#include "platform/image/JpegDecoder.h"

#include "platform/image/JpegGuard.h"
#include "platform/image/Resampler.h"

#include <QString>
#include <QtEndian>
#include <vector>

namespace image {

namespace {

// Format_RGB32 holds 0xffRRGGBB words; libjpeg writes bytes, so the byte order decides.
constexpr J_COLOR_SPACE rgb32Bytes = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool isCmyk(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK;
}

// libjpeg leaves CMYK as it is. Files with an Adobe marker (nearly all CMYK JPEGs, written by
// Photoshop and its kin) store the inks inverted, so 255 there means no ink.
void convertCmykToRgb(QImage &image, bool inverted)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar *bytes = image.scanLine(y);
        QRgb *pixels = reinterpret_cast<QRgb *>(bytes);
        for (int x = 0; x < image.width(); ++x) {
            const uchar *ink = bytes + 4 * x;
            auto light = [&](int channel) {
                const int paper = inverted ? ink[channel] : 255 - ink[channel];
                const int black = inverted ? ink[3] : 255 - ink[3];
                return (paper * black + 127) / 255;
            };
            pixels[x] = qRgb(light(0), light(1), light(2));
        }
    }
}

} // namespace

struct JpegDecoder::Impl {
    explicit Impl(const QByteArray &jpegBytes) : bytes(jpegBytes)
    {
        cinfo.err = errors.manager();
        errors.guarded([this] { jpeg_create_decompress(&cinfo); });
        // Progressive files keep the whole picture's coefficients in memory; a file claiming a
        // huge size must fail here instead of taking the machine's memory.
        cinfo.mem->max_memory_to_use = maxWorkingMemory;
    }
    ~Impl() { jpeg_destroy_decompress(&cinfo); }

    void readHeader()
    {
        if (bytes.isEmpty())
            throw ImageError("Die Datei ist leer.");
        errors.guarded([this] {
            jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                         static_cast<unsigned long>(bytes.size()));
            jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(&cinfo, TRUE);
        });
        headerRead = true;
    }

    void readOrientation()
    {
        for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next) {
            if (marker->marker == JPEG_APP0 + 1) {
                orientation = exifOrientation({marker->data, marker->data_length});
                if (orientation != 1)
                    return;
            }
        }
    }

    void checkSize() const
    {
        const qint64 pixels = qint64(cinfo.image_width) * cinfo.image_height;
        if (pixels > maxPixels)
            throw ImageError(QStringLiteral("Das Bild ist mit %1 × %2 Pixeln zu gross; verarbeitet werden Bilder "
                                            "bis %3 Megapixel.")
                                 .arg(cinfo.image_width)
                                 .arg(cinfo.image_height)
                                 .arg(maxPixels / 1'000'000)
                                 .toStdString());
    }

    // The smallest DCT scale whose output still covers the minimum (in stored orientation).
    void chooseScale(QSize minimum)
    {
        cinfo.scale_num = 1;
        cinfo.scale_denom = 1;
        if (minimum.isEmpty())
            return;
        for (unsigned denominator : {8u, 4u, 2u}) {
            cinfo.scale_denom = denominator;
            errors.guarded([this] { jpeg_calc_output_dimensions(&cinfo); });
            if (int(cinfo.output_width) >= minimum.width() && int(cinfo.output_height) >= minimum.height())
                return;
        }
        cinfo.scale_denom = 1;
    }

    QImage decodeStored(QSize minimum)
    {
        if (!headerRead) {
            errors.guarded([this] { jpeg_abort_decompress(&cinfo); });
            readHeader();
        }
        headerRead = false;
        chooseScale(minimum);
        const bool cmyk = isCmyk(cinfo.jpeg_color_space);
        cinfo.out_color_space = cmyk ? JCS_CMYK : rgb32Bytes;
        errors.guarded([this] { jpeg_calc_output_dimensions(&cinfo); });

        QImage stored(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
        if (stored.isNull())
            throw ImageError("Für das JPEG-Bild reicht der Arbeitsspeicher nicht.");
        std::vector<JSAMPROW> rows(stored.height());
        for (int y = 0; y < stored.height(); ++y)
            rows[y] = stored.scanLine(y);

        errors.guarded([this, &rows] {
            jpeg_start_decompress(&cinfo);
            while (cinfo.output_scanline < cinfo.output_height)
                jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline,
                                    cinfo.output_height - cinfo.output_scanline);
            // Aborting rather than finishing: once every row is read, a missing end marker
            // after the picture data does no harm.
            jpeg_abort_decompress(&cinfo);
        });
        if (cmyk)
            convertCmykToRgb(stored, cinfo.saw_Adobe_marker);
        return stored;
    }

    QByteArray bytes;
    detail::JpegErrorManager errors{detail::JpegTask::Reading};
    jpeg_decompress_struct cinfo{};
    bool headerRead = false;
    Orientation orientation = 1;
};

JpegDecoder::JpegDecoder(const QByteArray &jpegBytes) : d(std::make_unique<Impl>(jpegBytes))
{
    d->readHeader();
    d->checkSize();
    d->readOrientation();
}

JpegDecoder::~JpegDecoder() = default;

QSize JpegDecoder::size() const
{
    return uprightSize(QSize(int(d->cinfo.image_width), int(d->cinfo.image_height)), d->orientation);
}

Orientation JpegDecoder::orientation() const
{
    return d->orientation;
}

QImage JpegDecoder::decode(QSize minimumSize)
{
    const QSize storedMinimum = minimumSize.isEmpty() ? QSize() : uprightSize(minimumSize, d->orientation);
    return toUpright(d->decodeStored(storedMinimum), d->orientation);
}

QImage JpegDecoder::decodeResampled(QSize size)
{
    if (size.isEmpty())
        throw ImageError("Ein Bild kann nicht auf eine leere Fläche verkleinert werden.");
    const QSize stored = uprightSize(size, d->orientation);
    return toUpright(resampled(d->decodeStored(stored), stored), d->orientation);
}

QImage decodeJpeg(const QByteArray &jpegBytes)
{
    return JpegDecoder(jpegBytes).decode();
}

} // namespace image
