#include "platform/image/JpegDecoder.h"
#include "platform/image/JpegEncoder.h"
#include "tests/platform/image/TestPictures.h"

#include <gtest/gtest.h>

using namespace testpictures;

namespace {

TEST(JpegEncoder, WritesBaselineTwentyFourBitJpeg)
{
    QImage grey(32, 16, QImage::Format_Grayscale8);
    grey.fill(100);
    for (const QImage &picture : {quarters({32, 16}), grey}) {
        const QByteArray jpeg = image::encodeJpeg(picture);
        const FrameInfo frame = frameInfo(jpeg);
        EXPECT_EQ(frame.marker, 0xc0);
        EXPECT_EQ(frame.components, 3);
        EXPECT_EQ(frame.precision, 8);
        EXPECT_EQ(image::decodeJpeg(jpeg).size(), picture.size());
    }
}

TEST(JpegEncoder, LaysTransparentPartsOnWhite)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const QImage decoded = image::decodeJpeg(image::encodeJpeg(picture));
    EXPECT_LE(colourDistance(decoded.pixel(8, 8), Qt::white), 1);
}

TEST(JpegEncoder, HigherQualityKeepsMoreDetail)
{
    QImage noise(64, 64, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed | 0xff000000u);
        }
    EXPECT_LT(image::encodeJpeg(noise, 50).size(), image::encodeJpeg(noise, 90).size());
}

} // namespace
