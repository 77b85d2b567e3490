#include "core/SplitDelimited.h"

#include <gtest/gtest.h>

TEST(SplitDelimited, SplitsAtTheDelimiterAndAtBlanks)
{
    struct Case { QChar delimiter; QString text; QStringList items; };
    const Case cases[] = {
        {',', "Quarz,123.jpg", {"Quarz", "123.jpg"}},
        {',', "a,b,", {"a", "b", ""}},
        {',', "Rauch quarz,1", {"Rauch", "quarz", "1"}},
        {',', "a b,c", {"a", "b", "c"}},
        {',', "\"Rauch quarz\",1", {"Rauch quarz", "1"}},
        {',', "\"sagt \"\"ja\"\"\",x", {"sagt \"ja\"", "x"}},
        {',', "  a ,  b  ", {"a", "b"}},
        {',', "a, ", {"a"}},
        {',', ",a", {"", "a"}},
        {'$', "Fluorit$12$Gotthard.jpg", {"Fluorit", "12", "Gotthard.jpg"}},
        {',', "", {}},
        {',', "\"offen", {"offen"}},
        {',', QString("a") + QChar(0) + "b", {"a", "b"}},
    };
    for (const Case &c : cases) {
        QStringList list{"stale"};
        SplitDelimited(c.delimiter, c.text, &list);
        EXPECT_EQ(list, c.items) << c.text.toStdString();
    }
}
