#include "platform/image/JpegDecoder.h"
#include "tests/platform/image/TestPictures.h"

#include <gtest/gtest.h>

using namespace testpictures;
using image::JpegDecoder;

namespace {

void expectQuarters(const QImage &picture, const char *cornersClockwiseFromTopLeft)
{
    const int w = picture.width();
    const int h = picture.height();
    const QPoint corners[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {3 * w / 4, 3 * h / 4}, {w / 4, 3 * h / 4}};
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(colourDistance(picture.pixel(corners[i]), quarterColour(cornersClockwiseFromTopLeft[i])), 10)
            << "corner " << i;
}

TEST(JpegDecoder, DecodesFullSizeInColour)
{
    JpegDecoder decoder(baselineJpeg(quarters({64, 48})));
    EXPECT_EQ(decoder.size(), QSize(64, 48));
    const QImage picture = decoder.decode();
    EXPECT_EQ(picture.size(), QSize(64, 48));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    expectQuarters(picture, "RGYB");
}

TEST(JpegDecoder, DecodesProgressiveJpeg)
{
    expectQuarters(image::decodeJpeg(progressiveJpeg(quarters({64, 48}))), "RGYB");
}

struct ScaleCase {
    QSize minimum;
    QSize decoded;
};

class JpegDecoderScaling : public testing::TestWithParam<ScaleCase> {};

TEST_P(JpegDecoderScaling, DecodesTheSmallestScaleThatCoversTheMinimum)
{
    JpegDecoder decoder(baselineJpeg(quarters({1200, 800})));
    const QImage picture = decoder.decode(GetParam().minimum);
    EXPECT_EQ(picture.size(), GetParam().decoded);
    expectQuarters(picture, "RGYB");
}

INSTANTIATE_TEST_SUITE_P(JpegDecoder, JpegDecoderScaling,
                         testing::Values(ScaleCase{{150, 100}, {150, 100}},    // 1/8 exactly
                                         ScaleCase{{150, 101}, {300, 200}},    // 1/8 one row short
                                         ScaleCase{{600, 400}, {600, 400}},    // 1/2
                                         ScaleCase{{601, 10}, {1200, 800}},    // full size
                                         ScaleCase{{5000, 5000}, {1200, 800}}, // cannot cover: full size
                                         ScaleCase{{}, {1200, 800}}));         // no minimum

TEST(JpegDecoder, ScalesByTheUprightSides)
{
    // Upright the picture is 800 wide, 1200 high; a minimum of 100 × 150 is met at 1/8.
    JpegDecoder decoder(withApp1(baselineJpeg(quarters({1200, 800})), exifSegment(6, false)));
    EXPECT_EQ(decoder.size(), QSize(800, 1200));
    EXPECT_EQ(decoder.decode(QSize(100, 150)).size(), QSize(100, 150));
}

TEST(JpegDecoder, ResamplesToAnExactUprightSize)
{
    JpegDecoder decoder(withApp1(baselineJpeg(quarters({1200, 800})), exifSegment(6, true)));
    const QImage picture = decoder.decodeResampled(QSize(70, 110)); // not the picture's aspect ratio
    EXPECT_EQ(picture.size(), QSize(70, 110));
    expectQuarters(picture, "BRGY");
}

TEST(JpegDecoder, DecodesAgainAfterAFirstDecode)
{
    JpegDecoder decoder(baselineJpeg(quarters({160, 96})));
    EXPECT_EQ(decoder.decode(QSize(20, 12)).size(), QSize(20, 12));
    EXPECT_EQ(decoder.decode().size(), QSize(160, 96));
}

struct OrientationCase {
    int orientation;
    const char *cornersClockwiseFromTopLeft;
};

class JpegDecoderOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(JpegDecoderOrientation, TurnsThePictureUpright)
{
    const OrientationCase &c = GetParam();
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "Motorola" : "Intel");
        JpegDecoder decoder(withApp1(baselineJpeg(quarters({64, 32})), exifSegment(c.orientation, bigEndian)));
        EXPECT_EQ(decoder.orientation(), c.orientation);
        const QImage upright = decoder.decode();
        EXPECT_EQ(upright.size(), c.orientation >= 5 ? QSize(32, 64) : QSize(64, 32));
        expectQuarters(upright, c.cornersClockwiseFromTopLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(JpegDecoder, JpegDecoderOrientation,
                         testing::Values(OrientationCase{1, "RGYB"}, OrientationCase{2, "GRBY"},
                                         OrientationCase{3, "YBRG"}, OrientationCase{4, "BYGR"},
                                         OrientationCase{5, "RBYG"}, OrientationCase{6, "BRGY"},
                                         OrientationCase{7, "YGRB"}, OrientationCase{8, "GYBR"}));

TEST(JpegDecoder, ConvertsGreyscaleToRgb)
{
    const QImage picture = image::decodeJpeg(greyJpeg({16, 16}, 77));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_LE(colourDistance(picture.pixel(8, 8), QColor(77, 77, 77)), 1);
}

struct CmykCase {
    std::array<std::uint8_t, 4> storedInks;
    bool adobe;
    QColor expected;
};

class JpegDecoderCmyk : public testing::TestWithParam<CmykCase> {};

TEST_P(JpegDecoderCmyk, ConvertsToRgb)
{
    const CmykCase &c = GetParam();
    const QImage picture = image::decodeJpeg(cmykJpeg({16, 16}, c.storedInks, c.adobe));
    EXPECT_LE(colourDistance(picture.pixel(8, 8), c.expected), 3) << qPrintable(QColor(picture.pixel(8, 8)).name());
}

// With the Adobe marker the inks are stored inverted (255 = no ink), as Photoshop writes them.
INSTANTIATE_TEST_SUITE_P(JpegDecoder, JpegDecoderCmyk,
                         testing::Values(CmykCase{{255, 0, 0, 255}, true, QColor(255, 0, 0)},
                                         CmykCase{{0, 255, 255, 255}, true, QColor(0, 255, 255)},
                                         CmykCase{{255, 255, 255, 127}, true, QColor(127, 127, 127)},
                                         CmykCase{{0, 255, 255, 0}, false, QColor(255, 0, 0)},
                                         CmykCase{{0, 0, 0, 0}, false, QColor(255, 255, 255)}));

} // namespace
