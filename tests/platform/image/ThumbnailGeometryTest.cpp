#include "platform/image/ImageError.h"
#include "platform/image/Thumbnail.h"

#include <gtest/gtest.h>

using image::ImageError;
using image::ThumbnailGeometry;

namespace {

struct GeometryCase {
    QSize source;
    QSize thumbnail;
    QRect drawn;
};

void PrintTo(const GeometryCase &c, std::ostream *os)
{
    *os << c.source.width() << "x" << c.source.height();
}

class ThumbnailGeometrySizes : public testing::TestWithParam<GeometryCase> {};

TEST_P(ThumbnailGeometrySizes, GivesThumbnailAndDrawnRectangle)
{
    const GeometryCase &c = GetParam();
    const ThumbnailGeometry geometry = ThumbnailGeometry::forSource(c.source);
    EXPECT_EQ(geometry.size, c.thumbnail);
    EXPECT_EQ(geometry.drawn, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    ThumbnailGeometry, ThumbnailGeometrySizes,
    testing::Values(
        GeometryCase{{3000, 2000}, {150, 100}, {0, 0, 150, 100}},
        GeometryCase{{2000, 3000}, {100, 150}, {0, 0, 100, 150}},
        GeometryCase{{640, 640}, {150, 150}, {0, 0, 150, 150}},
        GeometryCase{{200, 133}, {150, 100}, {0, 0, 150, 100}},  // 99.75 both ways
        GeometryCase{{300, 101}, {150, 50}, {0, 0, 150, 50}},    // 50.5 rounds to even
        GeometryCase{{101, 300}, {50, 150}, {0, 0, 50, 150}},
        GeometryCase{{300, 103}, {150, 52}, {0, 0, 150, 52}},    // 51.5 rounds to even, upwards
        GeometryCase{{100, 1}, {150, 2}, {0, 0, 150, 2}},        // 1.5 gives 2
        GeometryCase{{200, 34}, {150, 26}, {0, 0, 150, 25}},     // 25.5 vs 25.4999…: bottom row stays white
        GeometryCase{{168, 42}, {150, 37}, {0, 0, 150, 38}},     // 37.4999… vs 37.5: drawn one row taller
        GeometryCase{{120, 80}, {150, 100}, {0, 0, 150, 100}},   // smaller than the box: enlarged
        GeometryCase{{1, 1}, {150, 150}, {0, 0, 150, 150}}));

struct InvalidCase {
    QSize source;
    const char *message;
};

void PrintTo(const InvalidCase &c, std::ostream *os)
{
    *os << c.source.width() << "x" << c.source.height();
}

class ThumbnailGeometryInvalid : public testing::TestWithParam<InvalidCase> {};

TEST_P(ThumbnailGeometryInvalid, RaisesTheSideThatVanishes)
{
    try {
        ThumbnailGeometry::forSource(GetParam().source);
        FAIL() << "no error";
    } catch (const ImageError &e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ThumbnailGeometry, ThumbnailGeometryInvalid,
    testing::Values(InvalidCase{{1000, 3}, "Invalid Height"},  // Round(0.45) = 0
                    InvalidCase{{3, 1000}, "Invalid Width"},
                    InvalidCase{{300, 1}, "Invalid Height"},   // Round(0.5) = 0, half to even
                    InvalidCase{{1, 5000}, "Invalid Width"},
                    InvalidCase{{0, 0}, "Invalid Width"},      // width is checked first
                    InvalidCase{{100, 0}, "Invalid Height"}));

} // namespace
