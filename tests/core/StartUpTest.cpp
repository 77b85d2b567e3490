#include "core/Engine.h"
#include "core/Forms.h"
#include "core/MainData.h"
#include "core/Splash.h"
#include "core/StartUp.h"
#include "core/schema/Schema.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
const QString kConnect = QString::fromUtf8(kConnectError);
const QString kEnd = QString::fromUtf8(kFailureEnd);

class StartUpTest : public ::testing::Test {
protected:
    QString iniWith(const QByteArray &content)
    {
        folder.write(QStringLiteral("stufarium.ini"), content);
        return folder.file(QStringLiteral("stufarium.ini"));
    }
    testsupport::TempFolder folder;
    ui::RecordedMessages messages;
};
}

TEST_F(StartUpTest, EndsWithTwoMessagesWhenTheDatabaseCannotBeReached)
{
    folder.write("not-a-database.fdb", QByteArray(4096, 'x'));
    const QString cases[] = {
        folder.file("no-such.ini"),
        iniWith("[Environment]\nDataBasePath=\n"),
        iniWith("[Environment]\nDataBasePath=" + folder.file("missing.fdb").toUtf8() + "\n"),
        iniWith("[Environment]\nDataBasePath=" + folder.file("not-a-database.fdb").toUtf8() + "\n"),
    };
    for (const QString &ini : cases) {
        messages.shown.clear();
        bool windowsCreated = false;
        StartUpSteps steps;
        steps.createWindows = [&]() -> QWidget * {
            windowsCreated = true;
            return nullptr;
        };
        EXPECT_NE(RunStartUp(ini, steps), 0);
        ASSERT_EQ(messages.shown.size(), 2) << ini.toStdString();
        EXPECT_TRUE(messages.shown[0].startsWith(kConnect));
        EXPECT_GT(messages.shown[0].size(), kConnect.size()) << "the reason follows";
        EXPECT_EQ(messages.shown[1], kEnd);
        EXPECT_FALSE(windowsCreated);
    }
    EXPECT_FALSE(QFile::exists(folder.file("missing.fdb")));
}

TEST_F(StartUpTest, RunsAllStagesOnAReachableDatabase)
{
    const fb::ConnectParams db = testsupport::freshDatabase(folder, schema::kCurrentVersion);
    const QString ini = iniWith("[Environment]\nDataBasePath=" + db.database.toUtf8() + "\n[Custom Settings]\nSkin=Granit\n");
    QStringList order;
    StartUpSteps steps;
    steps.checkSchema = [&] {
        order << "schema";
        EXPECT_TRUE(MainDataModule->MinDB.isOpen());
        return true;
    };
    steps.createWindows = [&]() -> QWidget * {
        order << "windows";
        return nullptr;
    };
    steps.loadSkin = [&] {
        order << "skin:" + Engine->SkinName;
        EXPECT_FALSE(Engine->CloseQuestion.isEmpty());
        TfrmSplash *splash = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = dynamic_cast<TfrmSplash *>(w))
                splash = s;
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(splash->isVisible());
        EXPECT_TRUE(splash->isStageDone(3));
        EXPECT_TRUE(splash->isStageShown(4));
        EXPECT_FALSE(splash->isStageDone(4));
    };
    EXPECT_EQ(RunStartUp(ini, steps), 0);
    EXPECT_EQ(order, QStringList({"schema", "windows", "skin:Granit"}));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

TEST_F(StartUpTest, ARefusedSchemaCheckEndsBeforeAnyWindow)
{
    const fb::ConnectParams db = testsupport::freshDatabase(folder, schema::kCurrentVersion);
    const QString ini = iniWith("[Environment]\nDataBasePath=" + db.database.toUtf8() + "\n");
    bool windowsCreated = false;
    StartUpSteps steps;
    steps.checkSchema = [] { return false; };
    steps.createWindows = [&]() -> QWidget * {
        windowsCreated = true;
        return nullptr;
    };
    EXPECT_NE(RunStartUp(ini, steps), 0);
    EXPECT_EQ(messages.shown, QStringList{kEnd});
    EXPECT_FALSE(windowsCreated);
}

TEST(Splash, ShowsStagesAndMarksThemDone)
{
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(359, 269));
    EXPECT_EQ(splash.stageText(1), QStringLiteral("Datenbankverbindung wird hergestellt"));
    EXPECT_EQ(splash.stageText(4), QStringLiteral("Skins werden geladen"));
    EXPECT_FALSE(splash.isStageShown(2));
    splash.ShowStage(2);
    EXPECT_TRUE(splash.isStageShown(2));
    EXPECT_FALSE(splash.isStageDone(2));
    splash.MarkStageDone(2);
    EXPECT_TRUE(splash.isStageDone(2));
    EXPECT_FALSE(splash.isStageShown(3));
}

TEST(Forms, ListsTheWindowsInCreationOrder)
{
    const auto &list = formList();
    EXPECT_STREQ(list.front().className, "TfrmMain");
    EXPECT_STREQ(list[17].caption, "Progress");
    EXPECT_STREQ(list.back().className, "TfrmHyperlink");
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(list[i].id), i);
}
