#include "platform/image/ImageError.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/Thumbnail.h"
#include "tests/platform/image/TestPictures.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace testpictures;
using image::ThumbnailGeometry;

namespace {

QImage filled(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

TEST(Thumbnail, LeavesEverythingOutsideTheDrawnRectangleWhite)
{
    for (const QSize source : {QSize(200, 34), QSize(34, 200), QSize(300, 101)}) {
        SCOPED_TRACE(testing::Message() << source.width() << "x" << source.height());
        const QImage thumbnail = image::drawThumbnail(filled(source, Qt::black));
        const QRect drawn = ThumbnailGeometry::forSource(source).drawn;
        for (int y = 0; y < thumbnail.height(); ++y)
            for (int x = 0; x < thumbnail.width(); ++x)
                ASSERT_EQ(thumbnail.pixel(x, y), drawn.contains(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "at " << x << "," << y;
    }
}

TEST(Thumbnail, AveragesFineDetailInsteadOfPickingPixels)
{
    // A one-pixel checkerboard must turn grey; picking single pixels would give black or white.
    QImage checkerboard(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            checkerboard.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage thumbnail = image::drawThumbnail(checkerboard);
    ASSERT_EQ(thumbnail.size(), QSize(150, 100));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x)
            ASSERT_NEAR(qGray(thumbnail.pixel(x, y)), 128, 2) << "at " << x << "," << y;
}

TEST(Thumbnail, EnlargesSmallPicturesSmoothly)
{
    // 2 × 1 pixels, black and white, become 150 × 75: the middle shades over instead of jumping.
    QImage tiny(2, 1, QImage::Format_RGB32);
    tiny.setPixel(0, 0, qRgb(0, 0, 0));
    tiny.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage thumbnail = image::drawThumbnail(tiny);
    ASSERT_EQ(thumbnail.size(), QSize(150, 75));
    EXPECT_EQ(qGray(thumbnail.pixel(0, 30)), 0);
    EXPECT_EQ(qGray(thumbnail.pixel(149, 30)), 255);
    EXPECT_NEAR(qGray(thumbnail.pixel(75, 30)), 128, 5);
    int previous = -1;
    for (int x = 0; x < 150; ++x) {
        const int grey = qGray(thumbnail.pixel(x, 30));
        EXPECT_GE(grey, previous) << "at " << x;
        previous = grey;
    }
}

struct SizeCase {
    QSize source;
    QSize thumbnail;
};

class ThumbnailFromJpeg : public testing::TestWithParam<SizeCase> {};

TEST_P(ThumbnailFromJpeg, IsABaselineColourJpegOfTheAlgorithmsSize)
{
    const QByteArray thumbnail = image::makeThumbnail(baselineJpeg(quarters(GetParam().source)));
    const FrameInfo frame = frameInfo(thumbnail);
    EXPECT_EQ(frame.marker, 0xc0);
    EXPECT_EQ(frame.components, 3);
    EXPECT_EQ(frame.precision, 8);
    const QImage decoded = image::decodeJpeg(thumbnail);
    EXPECT_EQ(decoded.size(), GetParam().thumbnail);
    // The quarters keep their colours (sampled away from the edges, where JPEG blurs).
    const QSize s = decoded.size();
    EXPECT_LE(colourDistance(decoded.pixel(s.width() / 4, s.height() / 4), quarterColour('R')), 12);
    EXPECT_LE(colourDistance(decoded.pixel(3 * s.width() / 4, 3 * s.height() / 4), quarterColour('Y')), 12);
}

INSTANTIATE_TEST_SUITE_P(Thumbnail, ThumbnailFromJpeg,
                         testing::Values(SizeCase{{1200, 800}, {150, 100}},   // decoded at 1/4
                                         SizeCase{{800, 1200}, {100, 150}},
                                         SizeCase{{2400, 1600}, {150, 100}},  // decoded at 1/8
                                         SizeCase{{300, 101}, {150, 50}},
                                         SizeCase{{640, 640}, {150, 150}},
                                         SizeCase{{96, 64}, {150, 100}}));

struct OrientationCase {
    int orientation;
    QSize thumbnail;
    const char *cornersClockwiseFromTopLeft;
};

class ThumbnailOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(ThumbnailOrientation, StandsUpright)
{
    const OrientationCase &c = GetParam();
    const QByteArray photo = withApp1(baselineJpeg(quarters({480, 320})), exifSegment(c.orientation, c.orientation % 2));
    const QImage thumbnail = image::decodeJpeg(image::makeThumbnail(photo));
    ASSERT_EQ(thumbnail.size(), c.thumbnail);
    const int w = thumbnail.width();
    const int h = thumbnail.height();
    const QPoint corners[4] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {3 * w / 4, 3 * h / 4}, {w / 4, 3 * h / 4}};
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(colourDistance(thumbnail.pixel(corners[i]), quarterColour(c.cornersClockwiseFromTopLeft[i])), 12)
            << "corner " << i;
}

// The stored picture has red top-left, green top-right, yellow bottom-right, blue bottom-left.
INSTANTIATE_TEST_SUITE_P(Thumbnail, ThumbnailOrientation,
                         testing::Values(OrientationCase{1, {150, 100}, "RGYB"},
                                         OrientationCase{3, {150, 100}, "YBRG"},
                                         OrientationCase{6, {100, 150}, "BRGY"},
                                         OrientationCase{8, {100, 150}, "GYBR"}));

TEST(Thumbnail, IsEncodedWithQuality90)
{
    // The standard luminance row 16 11 10 16 24 40 51 61 scaled to 20 %, rounded.
    const std::array<int, 8> quality90{3, 2, 2, 3, 5, 8, 10, 12};
    EXPECT_EQ(lumaQuantisationRow(image::makeThumbnail(baselineJpeg(quarters({300, 200}), 50))), quality90);
}

TEST(Thumbnail, TurnsGreyscaleIntoColourJpeg)
{
    const QByteArray thumbnail = image::makeThumbnail(greyJpeg({300, 200}, 90));
    EXPECT_EQ(frameInfo(thumbnail).components, 3);
    EXPECT_LE(colourDistance(image::decodeJpeg(thumbnail).pixel(75, 50), QColor(90, 90, 90)), 2);
}

TEST(Thumbnail, FailsForTooNarrowPictures)
{
    for (const auto &[size, message] : {std::pair{QSize(1, 5000), "Invalid Width"}, std::pair{QSize(1000, 3), "Invalid Height"}}) {
        try {
            image::makeThumbnail(baselineJpeg(filled(size, Qt::gray)));
            ADD_FAILURE() << "no error for " << size.width() << "x" << size.height();
        } catch (const image::ImageError &e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

} // namespace
