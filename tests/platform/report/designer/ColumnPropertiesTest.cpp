#include "platform/report/designer/DesignPainter.h"
#include "platform/report/designer/Properties.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/platform/report/designer/PropertyLookup.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace reporttest;
using namespace report::designer;

namespace {

// Bluish pixels in the pixel column at `x`: where the dashed column edges are drawn.
int edgePixels(const QImage &image, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        n += c.blue() > c.red() + 40;
    }
    return n;
}
} // namespace

TEST(DesignerProperties, PagesTakeColumnsWithWidthAndGap)
{
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    const PropertyTarget onPage{r.get(), &page, nullptr, nullptr};
    const std::vector<Property> list = propertiesFor(onPage);
    const Property &columns = property(list, "columns");
    EXPECT_EQ(columns.label, QStringLiteral("Spalten"));
    EXPECT_EQ(columns.minimum, 1);
    EXPECT_EQ(columns.get(onPage).toInt(), 1);
    columns.set(onPage, 3);
    property(list, "columnWidth").set(onPage, 55.5);
    property(list, "columnGap").set(onPage, 4.0);
    EXPECT_EQ(property(list, "columnWidth").label, QStringLiteral("Spaltenbreite (mm)"));
    EXPECT_EQ(property(list, "columnGap").label, QStringLiteral("Spaltenabstand (mm)"));
    EXPECT_EQ(page.columns, 3);
    EXPECT_DOUBLE_EQ(page.columnWidth, 55.5);
    EXPECT_DOUBLE_EQ(page.columnGap, 4);

    // Columns that would not fit between the margins (190 mm) are refused with the measures.
    try {
        property(list, "columnWidth").set(onPage, 70.0);
        ADD_FAILURE() << "3 x 70 mm fit in 190 mm?";
    } catch (const PropertyError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("keinen Platz (190.0 mm)"))) << e.what();
    }
    property(list, "columnWidth").set(onPage, 0.0); // shared evenly
    EXPECT_THROW(property(list, "columnGap").set(onPage, 95.0), PropertyError) << "no room left for the columns";
    EXPECT_THROW(columns.set(onPage, 100), PropertyError);
}

TEST(DesignerPainting, DrawsColumnEdgesOnlyForSeveralColumns)
{
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    page.columnGap = 10; // two columns of 90 mm: edges at 100 and 110 mm
    DesignView view;
    view.dotsPerMm = 2;
    const auto paint = [&] {
        QImage image(420, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DesignPainter().paint(painter, page, DesignGeometry(page), view);
        return image;
    };
    EXPECT_EQ(edgePixels(paint(), 200), 0);
    page.columns = 2;
    const QImage two = paint();
    EXPECT_GT(edgePixels(two, 200), 100);
    EXPECT_GT(edgePixels(two, 220), 100);
    EXPECT_EQ(edgePixels(two, 160), 0);
}
