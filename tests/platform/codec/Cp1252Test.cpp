#include "platform/codec/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, MapsTheWindowsRangeAndLatin1)
{
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {'A', u'A'},         {0x80, u'€'},   {0x85, u'…'},   {0x8A, u'Š'}, {0x96, u'–'}, {0x9F, u'Ÿ'},
        {0xA0, u'\u00A0'}, {0xE4, u'ä'}, {0xDF, u'ß'}, {0xFF, u'ÿ'}, {0x81, 0x0081}, {0, 0},
    };
    for (const auto &c : cases) {
        const QString decoded = cp1252::decode(QByteArray(1, char(c.byte)));
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded[0].unicode(), c.character) << "byte " << int(c.byte);
        EXPECT_EQ(cp1252::encode(decoded), QByteArray(1, char(c.byte)));
    }
}

TEST(Cp1252, EveryByteSurvivesDecodingAndEncoding)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}

TEST(Cp1252, RefusesCharactersItCannotStore)
{
    EXPECT_EQ(cp1252::encode(u"Quarz → Calcit"), std::nullopt);
    EXPECT_EQ(cp1252::firstUnencodable(u"Quarz → Calcit"), U'→');
    EXPECT_EQ(cp1252::firstUnencodable(u"Kristall 💎"), U'💎');
    EXPECT_EQ(cp1252::firstUnencodable(u"H₂O"), U'₂');
    EXPECT_EQ(cp1252::firstUnencodable(u"Grüne Stufe € …"), std::nullopt);
}
