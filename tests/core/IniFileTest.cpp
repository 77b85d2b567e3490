#include "core/IniFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
class IniFileTest : public ::testing::Test {
protected:
    QString write(const QByteArray &content)
    {
        folder.write(QStringLiteral("stufarium.ini"), content);
        return folder.file(QStringLiteral("stufarium.ini"));
    }
    testsupport::TempFolder folder;
};
}

TEST_F(IniFileTest, ReadsKeysWhateverTheirLetterCase)
{
    const IniFile ini(write("[environment]\r\ndatabasepath = /daten/stufarium.fdb\r\n[CUSTOM SETTINGS]\r\nSKIN=Bergkristall\r\n"));
    EXPECT_EQ(ini.readString("Environment", "DataBasePath", ""), QStringLiteral("/daten/stufarium.fdb"));
    EXPECT_EQ(ini.readString("Custom Settings", "Skin", "default"), QStringLiteral("Bergkristall"));
    EXPECT_EQ(ini.readString("Custom Settings", "Missing", "dflt"), QStringLiteral("dflt"));
    EXPECT_EQ(ini.readString("Nowhere", "Skin", "default"), QStringLiteral("default"));
}

TEST_F(IniFileTest, ReadsBooleansAsNumbers)
{
    struct Case { const char *value; bool defaultValue; bool expected; };
    const Case cases[] = {{"0", true, false}, {"1", false, true}, {"7", false, true}, {"-1", false, true},
                          {"$10", false, true}, {"0x0", true, false}, {"0X1F", false, true}, {"ja", true, true},
                          {"ja", false, false}, {"", true, true}};
    for (const Case &c : cases) {
        const IniFile ini(write(QByteArray("[Custom Settings]\nCheckUpdatesOnStartup=") + c.value + "\n"));
        EXPECT_EQ(ini.readBool("Custom Settings", "CheckUpdatesOnStartup", c.defaultValue), c.expected) << c.value;
    }
    const IniFile onlyEnvironment(write("[Environment]\nDataBasePath=x\n"));
    EXPECT_TRUE(onlyEnvironment.readBool("Custom Settings", "CheckUpdatesOnStartup", true));
    EXPECT_EQ(onlyEnvironment.readString("Custom Settings", "Skin", "default"), QStringLiteral("default"));
}

TEST_F(IniFileTest, AMissingFileReadsDefaults)
{
    const IniFile ini(folder.file(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.readString("Environment", "DataBasePath", ""), QString());
    EXPECT_TRUE(ini.readBool("Custom Settings", "CheckUpdatesOnStartup", true));
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine)
{
    IniFile ini(write("; Stufarium\r\n[Environment]\r\nDataBasePath=C:\\Daten\\stufarium.fdb\r\n\r\n"
                      "[Custom Settings]\r\nskin=default\r\nCheckUpdatesOnStartup=1\r\n[Other]\r\nx=y\r\n"));
    ini.writeString("Custom Settings", "Skin", "Rauchquarz");
    ini.writeBool("Custom Settings", "CheckUpdatesOnStartup", false);
    ini.writeString("Environment", "NewKey", "ä");
    ini.writeString("New Section", "K", "v");
    EXPECT_EQ(testsupport::readFile(ini.path()),
              QByteArray("; Stufarium\r\n[Environment]\r\nDataBasePath=C:\\Daten\\stufarium.fdb\r\nNewKey=\xc3\xa4\r\n\r\n"
                         "[Custom Settings]\r\nSkin=Rauchquarz\r\nCheckUpdatesOnStartup=0\r\n[Other]\r\nx=y\r\n"
                         "[New Section]\r\nK=v\r\n"));
    EXPECT_EQ(ini.readString("Environment", "NewKey", ""), QStringLiteral("ä"));
}

TEST_F(IniFileTest, WritingCreatesTheFileAndReportsAFolderItCannotWrite)
{
    IniFile fresh(folder.file(QStringLiteral("new.ini")));
    fresh.writeString("Custom Settings", "Skin", "default");
    EXPECT_EQ(fresh.readString("Custom Settings", "Skin", ""), QStringLiteral("default"));

    IniFile nowhere(folder.file(QStringLiteral("missing-folder/stufarium.ini")));
    EXPECT_THROW(nowhere.writeString("Custom Settings", "Skin", "x"), std::runtime_error);
}

TEST_F(IniFileTest, ReadsSettingsWrittenInTheWindowsCodePage)
{
    const IniFile ini(write("[Environment]\r\nDataBasePath=C:\\Sammlung M\xfcller\\stufarium.fdb\r\n"));
    EXPECT_EQ(ini.readString("Environment", "DataBasePath", ""), QStringLiteral("C:\\Sammlung Müller\\stufarium.fdb"));
}
