/*
 * Tests of ui::TabStrip that check which tab becomes current when tabs are hidden, how TabLook
 * measures place the tabs, which tab a click hits where neighbouring tabs overlap, and that the
 * focus frame leaves the selected caption visible. Each test builds its own strip. darkPixels
 * compares two renderings of the same tab rectangle by counting the dark pixels in each grabbed
 * image.
 */
#include "platform/ui/TabStrip.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TabStrip, HidingTheCurrentTabSelectsTheFirstVisibleOne)
{
    ui::TabStrip strip;
    for (const char *caption : {"Allgemein", "Details", "Fundort", "Bilder"})
        strip.addTab(QString::fromLatin1(caption));
    // The spy exists before setCurrentIndex, so the move to tab 3 and the later move caused by
    // hiding it are both counted, which gives the 2 expected below.
    QSignalSpy changed(&strip, &ui::TabStrip::currentChanged);
    strip.setCurrentIndex(3);
    strip.setTabVisible(3, false);
    EXPECT_EQ(strip.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 2);
    // A hidden tab gets an empty rectangle, so it can neither be drawn nor clicked.
    EXPECT_TRUE(strip.tabRect(3).isEmpty());
    strip.setTabVisible(0, false);
    // Tab 3 is still hidden, so after tab 0 is hidden the first visible tab is 1.
    EXPECT_EQ(strip.currentIndex(), 1);
}

TEST(TabStrip, AClickSelectsTheTabUnderTheMouseAndSkinMeasuresApply)
{
    ui::TabStrip strip;
    strip.addTab(QStringLiteral("Allgemein"));
    strip.addTab(QStringLiteral("Verwaltung"));
    ui::TabLook look;
    look.height = 24;
    look.overlap = 10;
    look.marginLeft = 5;
    look.marginTop = 3;
    strip.setLook(look);
    strip.resize(400, strip.sizeHint().height());
    // 27 is look.height 24 plus marginTop 3.
    EXPECT_EQ(strip.height(), 27);
    EXPECT_EQ(strip.tabRect(0).left(), 5);
    EXPECT_EQ(strip.tabRect(0).top(), 3);
    // Tab 1 starts 10 pixels (look.overlap) before the first pixel past tab 0's right edge.
    EXPECT_EQ(strip.tabRect(1).left(), strip.tabRect(0).right() + 1 - 10) << "neighbours overlap";
    // The point lies 3 pixels inside tab 1's right edge, well away from the overlap with tab 0, so
    // it hits tab 1 alone.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(strip.tabRect(1).right() - 3, 10));
    EXPECT_EQ(strip.currentIndex(), 1);
    // In the overlap the selected tab lies on top.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(strip.tabRect(1).left() + 2, 10));
    // left + 2 lies in the 10-pixel overlap, and the current tab 1 wins there.
    EXPECT_EQ(strip.currentIndex(), 1);
}

// Counts the pixels in area, both edges included, whose qGray value is below 96. area must lie
// inside image.
int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 96;
    return dark;
}

TEST(TabStrip, TheFocusFrameLeavesTheSelectedCaptionReadable)
{
    ui::TabStrip strip;
    strip.addTab(QStringLiteral("Allgemein"));
    strip.addTab(QStringLiteral("Verwaltung"));
    strip.setCurrentIndex(1);
    strip.resize(400, strip.sizeHint().height());
    strip.show();
    const QRect tab = strip.tabRect(1);
    // The count without focus is the baseline for the check below.
    const int withoutFocus = darkPixels(strip.grab().toImage(), tab);
    strip.activateWindow();
    strip.setFocus();
    // ASSERT ends the test here if the window never becomes active, so the comparison never runs
    // on a strip without focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip));
    ASSERT_TRUE(strip.hasFocus());
    // Focus drawing may add dark pixels, but it must not cover the caption and lower the count.
    EXPECT_GE(darkPixels(strip.grab().toImage(), tab), withoutFocus) << "the caption is still drawn";
}

} // namespace
