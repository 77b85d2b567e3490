#include "platform/fb/Cp1252.h"
#include "platform/fb/Errors.h"

#include <gtest/gtest.h>

using namespace fb;

TEST(Cp1252, DecodesAndEncodesEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
}

TEST(Cp1252, MapsTheWindowsRangeToItsCharacters)
{
    struct Case { unsigned char byte; char16_t character; };
    const Case cases[] = {{0x80, u'€'}, {0x85, u'…'}, {0x8A, u'Š'}, {0x96, u'–'}, {0x9F, u'Ÿ'},
                          {0xE4, u'ä'}, {0xDF, u'ß'}, {0xA0, 0x00A0}, {0x81, 0x0081}};
    for (const Case &c : cases) {
        const QString s = cp1252::decode(QByteArray(1, static_cast<char>(c.byte)));
        EXPECT_EQ(s.at(0).unicode(), c.character) << int(c.byte);
        EXPECT_EQ(cp1252::encode(QString(QChar(c.character))), QByteArray(1, static_cast<char>(c.byte)));
    }
}

TEST(Cp1252, RefusesCharactersOutsideTheCodePage)
{
    for (const QString &text : {QStringLiteral("H₂O"), QStringLiteral("Ω"), QStringLiteral("😀"), QStringLiteral("Ł")}) {
        try {
            cp1252::encode(text);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const ValueError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("kann in der Datenbank nicht gespeichert werden")));
        }
    }
}
