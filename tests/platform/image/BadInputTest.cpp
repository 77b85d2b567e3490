#include "platform/image/ImageError.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/Orientation.h"
#include "platform/image/Thumbnail.h"
#include "tests/platform/image/TestPictures.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <random>

using namespace testpictures;

namespace {

std::string thumbnailError(const QByteArray &bytes)
{
    try {
        image::makeThumbnail(bytes);
    } catch (const image::ImageError &e) {
        return e.what();
    }
    return "(no error)";
}

QByteArray pngBytes()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    quarters({20, 20}).save(&buffer, "PNG");
    return png;
}

struct BadCase {
    const char *name;
    QByteArray bytes;
    std::string message;
};

void PrintTo(const BadCase &c, std::ostream *os)
{
    *os << c.name;
}

class BadJpeg : public testing::TestWithParam<BadCase> {};

TEST_P(BadJpeg, FailsWithAGermanMessage)
{
    EXPECT_EQ(thumbnailError(GetParam().bytes), GetParam().message);
}

const std::string notJpeg = "Die Datei ist kein JPEG-Bild.";
const std::string truncated = "Das JPEG-Bild ist unvollständig: die Bilddaten enden vorzeitig.";

INSTANTIATE_TEST_SUITE_P(
    BadInput, BadJpeg,
    testing::Values(
        BadCase{"empty", QByteArray(), "Die Datei ist leer."},
        BadCase{"text", QByteArray("Bergkristall, Binntal\n"), notJpeg},
        BadCase{"png", pngBytes(), notJpeg},
        BadCase{"only the start marker", QByteArray("\xff\xd8", 2), truncated},
        BadCase{"zero size", withFrameSize(baselineJpeg(quarters({16, 16})), 0, 0),
                "Das JPEG-Bild hat eine Breite oder Höhe von 0 Pixeln."},
        BadCase{"decompression bomb", withFrameSize(baselineJpeg(quarters({16, 16})), 65535, 65535),
                "Das JPEG-Bild ist zu gross: Breite und Höhe dürfen höchstens 65500 Pixel betragen."},
        BadCase{"bomb within libjpeg's limits", withFrameSize(baselineJpeg(quarters({16, 16})), 65000, 65000),
                "Das Bild ist mit 65000 × 65000 Pixeln zu gross; verarbeitet werden Bilder bis 200 Megapixel."},
        BadCase{"just above the limit", withFrameSize(baselineJpeg(quarters({16, 16})), 20000, 10001),
                "Das Bild ist mit 20000 × 10001 Pixeln zu gross; verarbeitet werden Bilder bis 200 Megapixel."},
        // Within the limit but with the data of 16 × 16 pixels: found out without decoding it all.
        BadCase{"claims more than it holds", withFrameSize(baselineJpeg(quarters({16, 16})), 16000, 12000), truncated},
        // Progressive: the coefficients of 192 megapixels would need more than the working memory.
        BadCase{"progressive claims more than it holds", withFrameSize(progressiveJpeg(quarters({16, 16})), 16000, 12000),
                "Für das JPEG-Bild reicht der Arbeitsspeicher nicht."},
        BadCase{"one by 5000", baselineJpeg(quarters({1, 5000})), "Invalid Width"}));

TEST(BadInput, TruncatedJpegFailsAtEveryLength)
{
    const QImage picture = quarters({96, 64});
    for (const QByteArray &whole : {baselineJpeg(picture), progressiveJpeg(picture)}) {
        // Cutting inside the headers or the picture data; cutting off just the end marker is harmless.
        for (qsizetype length = 3; length < whole.size() - 2; length += 7)
            EXPECT_EQ(thumbnailError(whole.left(length)), truncated) << "length " << length << " of " << whole.size();
    }
}

TEST(BadInput, EncoderRejectsEmptyPictureAndBadQuality)
{
    EXPECT_THROW(image::encodeJpeg(QImage()), image::ImageError);
    EXPECT_THROW(image::encodeJpeg(quarters({8, 8}), 0), image::ImageError);
    EXPECT_THROW(image::encodeJpeg(quarters({8, 8}), 101), image::ImageError);
}

TEST(BadInput, DamagedExifCountsAsUpright)
{
    const QByteArray good = exifSegment(6, false);
    auto orientationOf = [](const QByteArray &app1) {
        return image::exifOrientation({reinterpret_cast<const std::uint8_t *>(app1.constData()), std::size_t(app1.size())});
    };
    ASSERT_EQ(orientationOf(good), 6);
    QByteArray wrongType = good;
    wrongType[6 + 8 + 2 + 2] = 4; // LONG instead of SHORT
    QByteArray outOfRange = good;
    outOfRange[6 + 8 + 2 + 8] = 9;
    QByteArray farDirectory = good;
    farDirectory[6 + 4] = char(0xf0); // first directory beyond the end
    for (const QByteArray &bad : {good.left(5), good.left(12), good.left(6 + 8 + 2 + 11), wrongType, outOfRange,
                                  farDirectory, QByteArray("Exif\0\0XX*\0", 10)})
        EXPECT_EQ(orientationOf(bad), 1) << bad.toHex().constData();
}

TEST(BadInput, RandomExifNeverReadsOutsideTheSegment)
{
    const QByteArray good = exifSegment(8, true);
    std::mt19937 random(77);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes(good.begin(), good.end());
        bytes.resize(7 + random() % (bytes.size() - 6)); // exactly sized: the sanitizer sees any overread
        for (int i = 0; i < 3; ++i)
            bytes[6 + random() % (bytes.size() - 6)] = std::uint8_t(random() % 4 ? random() : 0xff);
        const int orientation = image::exifOrientation(bytes);
        ASSERT_GE(orientation, 1);
        ASSERT_LE(orientation, 8);
    }
}

// Random damage to a valid file: every outcome is a thumbnail or an ImageError, never a crash
// (the AddressSanitizer build runs this too).
TEST(BadInput, RandomlyDamagedJpegsNeverCrash)
{
    const QByteArray valid = withApp1(baselineJpeg(quarters({48, 32})), exifSegment(6, true));
    const QByteArray progressive = progressiveJpeg(quarters({48, 32}));
    std::mt19937 random(20240611);
    int thumbnails = 0;
    int errors = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray damaged = round % 2 ? valid : progressive;
        const int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i)
            damaged[qsizetype(random() % damaged.size())] = char(random() % 256);
        try {
            image::makeThumbnail(damaged);
            ++thumbnails;
        } catch (const image::ImageError &) {
            ++errors;
        }
    }
    EXPECT_GT(thumbnails, 0);
    EXPECT_GT(errors, 0);
}

} // namespace
