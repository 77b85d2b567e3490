#include "platform/packet/Windows1252.h"

#include "tests/platform/packet/PacketTestSupport.h"

#include <gtest/gtest.h>

using namespace packet;

TEST(Windows1252, DecodesTheWesternSpecialsAndLatin1)
{
    const struct {
        char byte;
        char16_t expected;
    } cases[] = {
        {'A', u'A'},       {'\x80', u'€'}, {'\x8A', u'Š'}, {'\x96', u'–'}, {'\x9F', u'Ÿ'},
        {'\xA0', u'\u00A0'}, {'\xE4', u'ä'}, {'\xDF', u'ß'}, {'\xFF', u'ÿ'}, {'\0', u'\0'},
    };
    for (const auto &c : cases) {
        const QString decoded = decodeWindows1252(QByteArray(1, c.byte));
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded[0].unicode(), c.expected) << "byte " << int(quint8(c.byte));
    }
}

TEST(Windows1252, EveryByteSurvivesDecodingAndEncoding)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(encodeWindows1252(decodeWindows1252(all)), all);
}

TEST(Windows1252, RefusesCharactersItCannotStore)
{
    EXPECT_EQ(encodeWindows1252(u"Quarz → Calcit"), std::nullopt);
    EXPECT_EQ(firstUnencodableWindows1252(u"Quarz → Calcit"), U'→');
    EXPECT_EQ(firstUnencodableWindows1252(u"Kristall 💎"), U'💎');
    EXPECT_EQ(firstUnencodableWindows1252(u"Grüne Stufe €"), std::nullopt);
}
