#include "platform/image/Orientation.h"

#include <QTransform>
#include <cstring>

namespace image {

namespace {

// Bounds-checked reading of the TIFF structure inside the EXIF segment, in its own byte order.
class TiffReader {
public:
    explicit TiffReader(std::span<const std::uint8_t> tiff) : tiff_(tiff) {}

    bool readByteOrder()
    {
        if (tiff_.size() < 8)
            return false;
        if (tiff_[0] == 'I' && tiff_[1] == 'I')
            bigEndian_ = false;
        else if (tiff_[0] == 'M' && tiff_[1] == 'M')
            bigEndian_ = true;
        else
            return false;
        return u16(2) == 42;
    }

    bool fits(std::size_t offset, std::size_t length) const
    {
        return offset <= tiff_.size() && length <= tiff_.size() - offset;
    }

    // Callers check fits() first.
    std::uint16_t u16(std::size_t at) const
    {
        return bigEndian_ ? std::uint16_t(tiff_[at] << 8 | tiff_[at + 1])
                          : std::uint16_t(tiff_[at + 1] << 8 | tiff_[at]);
    }
    std::uint32_t u32(std::size_t at) const
    {
        return bigEndian_ ? std::uint32_t(u16(at)) << 16 | u16(at + 2)
                          : std::uint32_t(u16(at + 2)) << 16 | u16(at);
    }

private:
    std::span<const std::uint8_t> tiff_;
    bool bigEndian_ = false;
};

constexpr std::uint16_t orientationTag = 0x0112;
constexpr std::uint16_t shortType = 3;
constexpr std::size_t entrySize = 12;

} // namespace

Orientation exifOrientation(std::span<const std::uint8_t> app1)
{
    static constexpr char signature[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (app1.size() < sizeof signature || std::memcmp(app1.data(), signature, sizeof signature) != 0)
        return 1;
    TiffReader tiff(app1.subspan(sizeof signature));
    if (!tiff.readByteOrder())
        return 1;
    const std::size_t ifd = tiff.u32(4);
    if (!tiff.fits(ifd, 2))
        return 1;
    const std::size_t entries = tiff.u16(ifd);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + i * entrySize;
        if (!tiff.fits(entry, entrySize))
            return 1;
        if (tiff.u16(entry) != orientationTag)
            continue;
        if (tiff.u16(entry + 2) != shortType || tiff.u32(entry + 4) != 1)
            return 1;
        const int value = tiff.u16(entry + 8);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

bool swapsSides(Orientation orientation)
{
    return orientation >= 5 && orientation <= 8;
}

QSize uprightSize(QSize stored, Orientation orientation)
{
    return swapsSides(orientation) ? stored.transposed() : stored;
}

QImage toUpright(const QImage &stored, Orientation orientation)
{
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return stored.mirrored(true, true);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        return stored.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return stored.transformed(QTransform().rotate(90));
    case 7:
        return stored.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return stored.transformed(QTransform().rotate(270));
    default:
        return stored;
    }
}

} // namespace image
