#include "platform/report/designer/Properties.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/platform/report/designer/PropertyLookup.h"

#include <gtest/gtest.h>

using namespace reporttest;
using namespace report::designer;

namespace {
} // namespace

TEST(DesignerProperties, BandsTakeAnOutlineTextAndPagesABackground)
{
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    Band &band = addBand(page, BandKind::GroupHeader, "GroupHeader1", 10);
    const PropertyTarget onBand{r.get(), &page, &band, nullptr};
    const Property &outline = property(propertiesFor(onBand), "outlineText");
    EXPECT_EQ(outline.label, QStringLiteral("Gliederungstext"));
    outline.set(onBand, QStringLiteral("[frDBDataSetReportSQL1.\"FO_ORT\"]"));
    EXPECT_EQ(band.outlineText, QStringLiteral("[frDBDataSetReportSQL1.\"FO_ORT\"]"));

    const PropertyTarget onPage{r.get(), &page, nullptr, nullptr};
    const std::vector<Property> pageProperties = propertiesFor(onPage);
    const Property &style = property(pageProperties, "background");
    EXPECT_EQ(style.choices, (QStringList{"Keiner", "Farbe", "Verlauf"}));
    style.set(onPage, 2);
    property(pageProperties, "backgroundColor").set(onPage, QColor(Qt::yellow));
    property(pageProperties, "backgroundEndColor").set(onPage, QColor(Qt::blue));
    property(pageProperties, "backgroundGradient").set(onPage, int(GradientStyle::Elliptic));
    EXPECT_EQ(page.background, (Fill{FillStyle::Gradient, Qt::yellow, Qt::blue, GradientStyle::Elliptic}));
    EXPECT_EQ(property(pageProperties, "backgroundColor").get(onPage).value<QColor>(), QColor(Qt::yellow));
}
