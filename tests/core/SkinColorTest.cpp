#include "core/SkinColor.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(SkinColor, ReadsRgbSystemAndDefaultColours)
{
    EXPECT_EQ(toQColor(0x000000FFu), QColor(255, 0, 0)) << "0x00BBGGRR: red is the low byte";
    EXPECT_EQ(toQColor(0x00FF8000u), QColor(0, 128, 255));
    EXPECT_FALSE(toQColor(kColorDefault).isValid());
    EXPECT_EQ(toQColor(0xFF00000Fu), QApplication::palette().color(QPalette::Button)) << "system colour 15: button face";
    EXPECT_EQ(fromQColor(QColor(12, 34, 56)), skinRgb(12, 34, 56));
    EXPECT_EQ(toQColor(fromQColor(QColor(12, 34, 56))), QColor(12, 34, 56));
}
