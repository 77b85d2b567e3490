/*
 * Runs the built command-line program and the make-update tool as child processes against an
 * in-process UpdateServer, then checks their exit codes, their output and the program folder they
 * change. Every call goes through run, which points XDG_DATA_HOME at the temporary folder so the
 * update log lands there. run waits on an event loop, so the server in this thread keeps
 * answering. The exit codes the tests expect are 0 for an update found or installed, 3 for nothing
 * newer, 1 for any failure and 2 for wrong arguments or a bad version.
 */
#include "main/UpdateControlFile.h"
#include "tests/main/UpdateServer.h"
#include "tests/main/UpdateTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace updatetest;

namespace {

// Outcome of one child process, with both output streams decoded as UTF-8.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

class ApplicationUpdateCli : public ::testing::Test {
protected:
    // Runs a program while the test server keeps answering (no blocking wait).
    Result run(const QString &program, const QStringList &args)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The first test reads the log from daten/Stufarium/WUPDATE.LOG below this folder.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.file(QStringLiteral("daten")));
        process.setProcessEnvironment(environment);
        // A blocking wait would stall the server, which only answers while this thread processes
        // events. errorOccurred also quits the loop, so a program that cannot start does not leave
        // it waiting.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        process.start(program, args);
        loop.exec();
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // STUFARIUM_CLI is a path given at build time.
    Result cli(const QStringList &args) { return run(QStringLiteral(STUFARIUM_CLI), args); }
    // Publishes a control file that announces the given version with a single file, stufarium,
    // fetched from /neu. Calling it with programVersion() makes the server offer nothing newer.
    void announce(const QString &version)
    {
        server.serve(QStringLiteral("/neu"), "neues Programm");
        server.serve(QStringLiteral("/stufarium_demo.inf"), controlFile(version, {{"stufarium", "neu", "neues Programm"}}));
    }

    testsupport::TempFolder folder;
    UpdateServer server;
};

TEST_F(ApplicationUpdateCli, CheckTellsNewerNothingNewerOrFailure)
{
    announce(nextVersion());
    Result result = cli({"update-check", "--url", server.url()});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("Update verfügbar: %1 (installiert: %2)\n").arg(nextVersion(), programVersion()));

    announce(programVersion());
    result = cli({"update-check", "--url", server.url()});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, "Zur Zeit sind keine Updates vorhanden.\n");

    // The control file now answers 404, so the check must fail with exit 1, log the reason and
    // print nothing on standard output.
    server.route(QStringLiteral("/stufarium_demo.inf"), {404, {}, UpdateServer::Behaviour::Serve, {}});
    result = cli({"update-check", "--url", server.url()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains("HTTP 404")) << result.err.toStdString();
    EXPECT_TRUE(testsupport::readFile(folder.file("daten/Stufarium/WUPDATE.LOG")).contains("HTTP 404"));

    // Plain HTTP to a host that is not loopback is refused, so this fails with exit 1.
    EXPECT_EQ(cli({"update-check", "--url", "http://updates.example.ch"}).exitCode, 1);
    // Without --url the arguments are wrong, which gives exit 2.
    EXPECT_EQ(cli({"update-check"}).exitCode, 2);
}

TEST_F(ApplicationUpdateCli, InstallReplacesEveryFileOrNothing)
{
    const QString dir = folder.file(QStringLiteral("programm"));
    QDir().mkpath(dir);
    folder.write(QStringLiteral("programm/stufarium"), "altes Programm");

    announce(programVersion());
    EXPECT_EQ(cli({"update-install", "--url", server.url(), "--dir", dir}).exitCode, 3);

    // The 64 hex characters of 'f' do not match the checksum of the payload. The install must fail
    // and leave the folder exactly as the snapshot recorded it.
    server.serve(QStringLiteral("/stufarium_demo.inf"),
                 controlFile(nextVersion(), {{"stufarium", "neu", "neues Programm", -1, QByteArray(64, 'f')}}));
    const auto before = snapshot(dir);
    Result result = cli({"update-install", "--url", server.url(), "--dir", dir});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Prüfsumme")) << result.err.toStdString();
    EXPECT_EQ(snapshot(dir), before);

    announce(nextVersion());
    result = cli({"update-install", "--url", server.url(), "--dir", dir});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "ersetzt stufarium\n");
    EXPECT_EQ(testsupport::readFile(dir + "/stufarium"), "neues Programm");
}

TEST_F(ApplicationUpdateCli, MakeUpdateWritesTheControlFileOfAFolder)
{
    const QString release = folder.file(QStringLiteral("release"));
    QDir().mkpath(release + "/skins/default");
    folder.write(QStringLiteral("release/stufarium"), QByteArray("Programm ").repeated(1000));
    folder.write(QStringLiteral("release/skins/default/skin.ini"), "[Skin]\n");
    // make-update writes stufarium_demo.inf into the release folder for the given version. The
    // tool is then given "1.x" and must refuse it with exit 2.
    const Result made = run(QStringLiteral(STUFARIUM_SOURCE_DIR "/tools/make-update"), {release, nextVersion()});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // Each file is served at its path relative to the release folder. The install below succeeds
    // only if the control file that was written points at these paths.
    for (const QString &name : {QStringLiteral("stufarium_demo.inf"), QStringLiteral("stufarium"),
                                QStringLiteral("skins/default/skin.ini")})
        server.serve(QLatin1Char('/') + name, testsupport::readFile(release + QLatin1Char('/') + name));

    const QString dir = folder.file(QStringLiteral("programm"));
    QDir().mkpath(dir);
    const Result installed = cli({"update-install", "--url", server.url(), "--dir", dir});
    EXPECT_EQ(installed.exitCode, 0) << installed.err.toStdString();
    EXPECT_EQ(installed.out, "ersetzt stufarium\nersetzt skins/default/skin.ini\n");
    EXPECT_EQ(testsupport::readFile(dir + "/stufarium"), testsupport::readFile(release + "/stufarium"));
    EXPECT_EQ(run(QStringLiteral(STUFARIUM_SOURCE_DIR "/tools/make-update"), {release, "1.x"}).exitCode, 2);
}

} // namespace
