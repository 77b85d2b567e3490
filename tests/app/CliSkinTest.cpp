// The skin commands, run as a user runs them, on a copy of the shipped skins.

#include "core/IniFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct Result {
    int exitCode;
    QString out;
    QString err;
};

class SkinCommand : public ::testing::Test {
protected:
    // Copies only the files of the default and Granit skins from the source tree into a temporary
    // skins folder, and writes an ini that selects Granit as the current skin.
    SkinCommand()
    {
        skins = folder.file(QStringLiteral("skins"));
        for (const char *skin : {"default", "Granit"}) {
            const QString from = QStringLiteral(STUFARIUM_SOURCE_DIR "/resources/skins/") + skin;
            QDir().mkpath(skins + '/' + skin);
            for (const QString &file : QDir(from).entryList(QDir::Files))
                QFile::copy(from + '/' + file, skins + '/' + skin + '/' + file);
        }
        ini = folder.file(QStringLiteral("stufarium.ini"));
        IniFile(ini).writeString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), QStringLiteral("Granit"));
    }

    Result run(QStringList args)
    {
        // Every call points the program at the temporary skins folder.
        args << QStringLiteral("--skins") << skins;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME points into the temporary folder so the run does not use the user's own
        // data directory.
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder.file(QStringLiteral("data")));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(STUFARIUM_CLI), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Reads back the current skin from the ini the commands were given, with an empty default when
    // the key is missing.
    QString setting() const
    {
        return IniFile(ini).readString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), QString());
    }

    testsupport::TempFolder folder;
    QString skins;
    QString ini;
};

TEST_F(SkinCommand, ListsTheSkinsThePickerOffers)
{
    // A hidden folder and a plain file in the skins folder must not be listed as skins.
    QDir(skins).mkdir(QStringLiteral(".versteckt"));
    QFile(skins + QStringLiteral("/datei.txt")).open(QIODevice::WriteOnly);
    const Result r = run({"skin-list"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("default\nGranit\n"));
}

TEST_F(SkinCommand, ShowsWhatLoadingReadsAndFailsOnAMissingTabPicture)
{
    QFile::remove(skins + QStringLiteral("/Granit/icon_main3.ico"));
    IniFile(skins + QStringLiteral("/Granit/skin.ini")).writeString("Settings", "HintBGColor", "-16777201");
    const Result r = run({"skin-show", "Granit"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // The output has one `key=value` line per setting read; the indices below are fixed positions
    // in that order.
    ASSERT_EQ(lines.size(), 24) << r.out.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("BorderColor=0x0066605C"));
    EXPECT_EQ(lines[7], QStringLiteral("HintBGColor=0xFF00000F"));
    EXPECT_EQ(lines[8], QStringLiteral("NormalButton.default=0x00C2CACE"));
    EXPECT_EQ(lines[13], QStringLiteral("CloseButton.default=0x006478C4"));
    EXPECT_EQ(lines[18], QStringLiteral("TabHeight=26"));
    EXPECT_EQ(lines[22], QStringLiteral("TabMargin.top=4"));
    // After icon_main3.ico is removed, index 3 is missing from the Icons list and loading still
    // succeeds.
    EXPECT_EQ(lines[23], QStringLiteral("Icons=0,1,2,4,5,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32"));

    // Without tabbackground.bmp, however, loading fails: exit code 1, the file named on stderr,
    // and nothing on stdout.
    QFile::remove(skins + QStringLiteral("/Granit/tabbackground.bmp"));
    const Result broken = run({"skin-show", "Granit"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("tabbackground.bmp"))) << broken.err.toStdString();
    EXPECT_TRUE(broken.out.isEmpty());
}

TEST_F(SkinCommand, NewAndDeleteWorkLikeTheMainWindowsButtons)
{
    // `Default` clashes with the existing `default`, so names are compared without regard to case;
    // `../weg` is refused as a skin name.
    Result r = run({"skin-new", "Default", "--from", "Granit", "--ini", ini});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Ein Skin mit diesem Namen ist bereits vorhanden."));
    r = run({"skin-new", "../weg", "--from", "Granit", "--ini", ini});
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Dieser Name kann nicht als Skinname verwendet werden."));

    r = run({"skin-new", "Mein Stil", "--from", "Granit", "--ini", ini});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A new skin becomes the current skin in the ini.
    EXPECT_EQ(setting(), QStringLiteral("Mein Stil"));
    EXPECT_EQ(run({"skin-list"}).out, QStringLiteral("default\nGranit\nMein Stil\n"));

    // The default skin cannot be deleted, and deleting a skin that does not exist fails with its
    // own message; both exit with 1.
    r = run({"skin-delete", "default", "--ini", ini});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Der default Skin kann nicht gelöscht werden."));
    r = run({"skin-delete", "fehlt", "--ini", ini});
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Skin konnte nicht gelöscht werden."));

    r = run({"skin-delete", "Mein Stil", "--ini", ini});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Skin wurde gelöscht.\n"));
    // Deleting the current skin sets the ini back to `default`.
    EXPECT_EQ(setting(), QStringLiteral("default"));
    EXPECT_EQ(run({"skin-list"}).out, QStringLiteral("default\nGranit\n"));
    // `skin-new` without `--from` and `--ini` is a usage error with exit code 2.
    EXPECT_EQ(run({"skin-new", "x"}).exitCode, 2);
}

} // namespace
