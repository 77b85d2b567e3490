/*
 * Tests `IniFile` against files written into a temporary folder. It checks that lookup ignores the
 * case of section and key names and falls back to defaults, and how it reads booleans. It also
 * checks that writing changes only the affected lines and keeps the file's line endings and order,
 * that the file is created on first write, and that a missing folder makes the write throw. The
 * remaining tests cover reading code-page and UTF-8 text, stripping one pair of surrounding
 * quotes, and keeping the file's encoding when writing.
 */
#include "core/IniFile.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
class IniFileTest : public ::testing::Test {
protected:
    // Always writes the same file name, replacing any earlier content, and returns its path.
    QString write(const QByteArray &content)
    {
        folder.write(QStringLiteral("stufarium.ini"), content);
        return folder.file(QStringLiteral("stufarium.ini"));
    }
    testsupport::TempFolder folder;
};
}

// Section and key names match whatever their case, and the spaces around `=` are trimmed. A
// missing key or a missing section both return the given default.
TEST_F(IniFileTest, ReadsKeysWhateverTheirLetterCase)
{
    const IniFile ini(write("[environment]\r\ndatabasepath = /daten/stufarium.fdb\r\n[CUSTOM SETTINGS]\r\nSKIN=Bergkristall\r\n"));
    EXPECT_EQ(ini.readString("Environment", "DataBasePath", ""), QStringLiteral("/daten/stufarium.fdb"));
    EXPECT_EQ(ini.readString("Custom Settings", "Skin", "default"), QStringLiteral("Bergkristall"));
    EXPECT_EQ(ini.readString("Custom Settings", "Missing", "dflt"), QStringLiteral("dflt"));
    EXPECT_EQ(ini.readString("Nowhere", "Skin", "default"), QStringLiteral("default"));
}

// A number counts as true when it is not zero, and the `$` and `0x` hexadecimal forms are read as
// numbers. Text that is not a number, such as `ja`, and an empty value both give the default.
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

// Existing keys are rewritten in place and take the case used by the writer, so `skin` becomes
// `Skin`, and a boolean is written as 0. A new key goes after the last key of its section, before
// the blank line, and a new section is appended at the end. Every other line, including the
// comment, stays as it was, with CRLF endings.
TEST_F(IniFileTest, WritingKeepsEveryOtherLine)
{
    IniFile ini(write("; Stufarium\r\n[Environment]\r\nDataBasePath=C:\\Daten\\stufarium.fdb\r\n\r\n"
                      "[Custom Settings]\r\nskin=default\r\nCheckUpdatesOnStartup=1\r\n[Other]\r\nx=y\r\n"));
    ini.writeString("Custom Settings", "Skin", "Rauchquarz");
    ini.writeBool("Custom Settings", "CheckUpdatesOnStartup", false);
    ini.writeString("Environment", "NewKey", "ä");
    ini.writeString("New Section", "K", "v");
    EXPECT_EQ(testsupport::readFile(ini.path()),
              QByteArray("; Stufarium\r\n[Environment]\r\nDataBasePath=C:\\Daten\\stufarium.fdb\r\nNewKey=\xe4\r\n\r\n"
                         "[Custom Settings]\r\nSkin=Rauchquarz\r\nCheckUpdatesOnStartup=0\r\n[Other]\r\nx=y\r\n"
                         "[New Section]\r\nK=v\r\n"));
    EXPECT_EQ(ini.readString("Environment", "NewKey", ""), QStringLiteral("ä"));
}

// The first write creates a missing file. A folder that does not exist makes the write throw
// `std::runtime_error`.
TEST_F(IniFileTest, WritingCreatesTheFileAndReportsAFolderItCannotWrite)
{
    IniFile fresh(folder.file(QStringLiteral("new.ini")));
    fresh.writeString("Custom Settings", "Skin", "default");
    EXPECT_EQ(fresh.readString("Custom Settings", "Skin", ""), QStringLiteral("default"));

    IniFile nowhere(folder.file(QStringLiteral("missing-folder/stufarium.ini")));
    EXPECT_THROW(nowhere.writeString("Custom Settings", "Skin", "x"), std::runtime_error);
}

// Bytes that are not valid UTF-8 are read as the Windows code page.
TEST_F(IniFileTest, ReadsSettingsWrittenInTheWindowsCodePage)
{
    const IniFile ini(write("[Environment]\r\nDataBasePath=C:\\Sammlung M\xfcller\\stufarium.fdb\r\n"));
    EXPECT_EQ(ini.readString("Environment", "DataBasePath", ""), QStringLiteral("C:\\Sammlung Müller\\stufarium.fdb"));
}

// Only one pair of matching single or double quotes is removed: the triple-quoted value keeps two
// quotes on each side. Unmatched or mixed quotes and a lone quote are kept, and an empty pair
// yields an empty string.
TEST_F(IniFileTest, OnePairOfSurroundingQuotesIsDroppedAsWindowsDoes)
{
    const IniFile ini(write("[Environment]\r\nDataBasePath=\"C:\\My Data\\db.fdb\"\r\n[Custom Settings]\r\n"
                            "A='Rauchquarz'\r\nB=\"\"\"doppelt\"\"\"\r\nC=\"offen\r\nD=\"gemischt'\r\nE=\"\r\nF=\"\"\r\n"));
    EXPECT_EQ(ini.readString("Environment", "DataBasePath", ""), QStringLiteral("C:\\My Data\\db.fdb"));
    struct Case { const char *key; const char *value; };
    const Case cases[] = {{"A", "Rauchquarz"}, {"B", "\"\"doppelt\"\""}, {"C", "\"offen"}, {"D", "\"gemischt'"},
                          {"E", "\""}, {"F", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(ini.readString("Custom Settings", c.key, "?"), QString::fromUtf8(c.value)) << c.key;
}

// A code-page file stays in the code page and a UTF-8 file stays UTF-8, with its byte order mark
// kept. A new file uses the code page when the value fits and UTF-8 when it does not. When a value
// does not fit a code-page file, the whole file switches to UTF-8, so the untouched `X` line is
// re-encoded too.
TEST_F(IniFileTest, KeepsTheEncodingTheFileWasReadIn)
{
    struct Case {
        const char *name;
        QByteArray before;   // the file as found (empty: none yet)
        const char *skin;    // the value written
        QByteArray after;
    };
    const Case cases[] = {
        {"Windows code page", "[Environment]\r\nDataBasePath=C:\\Preise in \x80\\db.fdb\r\n", "Gr\xc3\xbcn",
         "[Environment]\r\nDataBasePath=C:\\Preise in \x80\\db.fdb\r\n[Custom Settings]\r\nSkin=Gr\xfcn\r\n"},
        {"UTF-8", "[Environment]\r\nDataBasePath=/Preise in \xe2\x82\xac/db.fdb\r\n", "Gr\xc3\xbcn",
         "[Environment]\r\nDataBasePath=/Preise in \xe2\x82\xac/db.fdb\r\n[Custom Settings]\r\nSkin=Gr\xc3\xbcn\r\n"},
        {"UTF-8 with byte order mark", "\xef\xbb\xbf[Custom Settings]\r\nSkin=x\r\n", "\xc3\xa4",
         "\xef\xbb\xbf[Custom Settings]\r\nSkin=\xc3\xa4\r\n"},
        {"new file", "", "Gr\xc3\xbcn \xe2\x82\xac", "[Custom Settings]\r\nSkin=Gr\xfcn \x80\r\n"},
        {"new file, beyond the code page", "", "\xce\xa9", "[Custom Settings]\r\nSkin=\xce\xa9\r\n"},
        {"code page, beyond it", "[Custom Settings]\r\nSkin=\xe4\r\nX=\x80\r\n", "\xce\xa9",
         "[Custom Settings]\r\nSkin=\xce\xa9\r\nX=\xe2\x82\xac\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QStringLiteral("stufarium.ini"));
        // Removing the file first makes each case start from its own `before` content.
        QFile::remove(path);
        // An empty `before` means the file does not exist before the write.
        if (!c.before.isEmpty())
            write(c.before);
        IniFile ini(path);
        const QString euro = ini.readString("Environment", "DataBasePath", "");
        // Only the cases with a `DataBasePath` line check that it was read correctly before
        // writing.
        if (euro.contains(QStringLiteral("Preise"))) {
            EXPECT_TRUE(euro.contains(QStringLiteral("Preise in €"))) << euro.toStdString();
        }
        ini.writeString("Custom Settings", "Skin", QString::fromUtf8(c.skin));
        EXPECT_EQ(testsupport::readFile(path), c.after);
        EXPECT_EQ(ini.readString("Custom Settings", "Skin", ""), QString::fromUtf8(c.skin));
    }
}
