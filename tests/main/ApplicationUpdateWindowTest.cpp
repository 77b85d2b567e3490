/*
 * Drives the main window's update controls against a local update server. The fixture points a
 * TApplicationUpdate at that server, with a temporary log, a program folder and a restart hook
 * that only counts calls, and then shows a fresh TfrmMain. announce() publishes a control file
 * naming a version and the file to download. The tests cover when the update group shows, how the
 * start-up checkbox is stored in the ini file, the answers to the update and restart questions,
 * and the check at start.
 */
#include "core/IniFile.h"
#include "main/Main.h"
#include "main/uApplicationUpdate.h"
#include "tests/main/UpdateServer.h"
#include "tests/main/UpdateTestSupport.h"
#include "tests/parts/WindowFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <memory>

using namespace updatetest;

namespace {

class ApplicationUpdateWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        update.InstalledVersion = QStringLiteral("1.0.0.1");
        update.Log = UpdateLog(folder.file(QStringLiteral("WUPDATE.LOG")));
        // The short no-data timeout lets the unanswered request in the start-up test end quickly
        // and be logged.
        update.NoDataTimeout = std::chrono::milliseconds(400);
        update.ProgramFolder = folder.file(QStringLiteral("programm"));
        QDir().mkpath(update.ProgramFolder);
        // Counting restarts lets a test see a restart request without the test process restarting.
        update.Restart = [this] { ++restarts; };
        main = std::make_unique<TfrmMain>();
        main->show();
    }
    void announce(const QString &version)
    {
        server.serve(QStringLiteral("/neu"), "neues Programm");
        // The control file names the file "stufarium" to fetch from "/neu", so an install writes
        // "neues Programm" into the program folder.
        server.serve(QStringLiteral("/stufarium_demo.inf"), controlFile(version, {{"stufarium", "neu", "neues Programm"}}));
    }
    QGroupBox *group() { return main->findChild<QGroupBox *>(QStringLiteral("grpUpdates")); }
    // Reads the stored checkbox state; an empty result means nothing has been written yet.
    QString setting() const
    {
        return IniFile(engine.IniFileName).readString(QStringLiteral("Custom Settings"), QStringLiteral("CheckUpdatesOnStartup"), {});
    }

    UpdateServer server;
    TApplicationUpdate update{server.url()};
    std::unique_ptr<TfrmMain> main;
    int restarts = 0;
};

TEST_F(ApplicationUpdateWindow, TheGroupShowsOnlyWithAnUpdateServer)
{
    EXPECT_FALSE(group()->isHidden());
    // With no stored setting the box starts ticked.
    EXPECT_TRUE(main->chkUpdate->isChecked()) << "ticked without a setting";
    main->hide();
    // Clearing the URL and showing the window again makes it re-evaluate whether the group belongs
    // on screen.
    update.URL.clear();
    main->show();
    EXPECT_TRUE(group()->isHidden());
}

TEST_F(ApplicationUpdateWindow, EachClickWritesTheBoxAndTheNextStartShowsIt)
{
    main->chkUpdate->click();
    EXPECT_EQ(setting(), "0");
    // A new window reads the setting written by the click, as the next program start would.
    main = std::make_unique<TfrmMain>();
    main->show();
    EXPECT_FALSE(main->chkUpdate->isChecked());
    main->chkUpdate->click();
    EXPECT_EQ(setting(), "1");
}

TEST_F(ApplicationUpdateWindow, CheckingSaysNoUpdatesOrAsks)
{
    announce(QStringLiteral("1.0.0.1"));
    main->btnUpdate->click();
    EXPECT_EQ(messages.shown, QStringList{TApplicationUpdate::NoUpdates});

    messages.shown.clear();
    announce(QStringLiteral("1.0.0.2"));
    // Queued answers are used in order. This No declines the update, so nothing may be downloaded.
    messages.answer(false);
    main->btnUpdate->click();
    EXPECT_EQ(messages.shown, QStringList{TApplicationUpdate::UpdateQuestion});
    EXPECT_FALSE(server.requests.contains("/neu")) << "No downloads nothing";

    messages.shown.clear();
    // A 404 for the control file has to show as an HTTP error, not as "no updates".
    server.route(QStringLiteral("/stufarium_demo.inf"), {404, {}, UpdateServer::Behaviour::Serve, {}});
    main->btnUpdate->click();
    // Asserting the size first keeps first() from running on an empty list.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().contains("HTTP 404")) << "a failed check is no \"no update\"";
}

TEST_F(ApplicationUpdateWindow, YesInstallsIntoTheProgramFolderAndAsksToRestart)
{
    announce(QStringLiteral("1.0.0.2"));
    // The first Yes accepts the update and the second accepts the restart, in the order the
    // questions come.
    messages.answer(true);
    messages.answer(true);
    main->btnUpdate->click();
    EXPECT_EQ(messages.questions, QStringList({TApplicationUpdate::UpdateQuestion, TApplicationUpdate::RestartQuestion}));
    EXPECT_EQ(testsupport::readFile(QDir(update.ProgramFolder).filePath("stufarium")), "neues Programm");
    EXPECT_EQ(restarts, 1);

    // Answering No keeps this program running.
    announce(QStringLiteral("1.0.0.3"));
    messages.answer(true);
    // Yes to the update and No to the restart: the install happens but the count stays at one.
    messages.answer(false);
    main->btnUpdate->click();
    EXPECT_EQ(restarts, 1);
}

TEST_F(ApplicationUpdateWindow, TheCheckAtStartAsksOnlyWhenANewerVersionIsAnnounced)
{
    announce(QStringLiteral("1.0.0.1"));
    main->CheckUpdatesAtStart();
    // From here the control file is requested but never answered, so the check at start has to
    // give up quietly and only write to the log.
    server.route(QStringLiteral("/stufarium_demo.inf"), {200, {}, UpdateServer::Behaviour::NeverAnswer, {}});
    main->CheckUpdatesAtStart();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(testsupport::readFile(folder.file("WUPDATE.LOG")).contains("keine Daten gesendet")) << "the log says why";

    announce(QStringLiteral("1.0.0.2"));
    main->CheckUpdatesAtStart();
    EXPECT_EQ(messages.shown, QStringList{TApplicationUpdate::UpdateQuestion});

    // Unticked: no request at all.
    main->chkUpdate->click();
    // Records the request count so the next check can be shown to make no request at all.
    const qsizetype requests = server.requests.size();
    main->CheckUpdatesAtStart();
    EXPECT_EQ(server.requests.size(), requests);
}

} // namespace
