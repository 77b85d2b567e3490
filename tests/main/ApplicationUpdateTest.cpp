/*
 * Tests the update control-file parser, the order of version numbers and the rules for update
 * addresses, then checks and installs with TApplicationUpdate against an in-process UpdateServer.
 * failure turns a raised UpdateError into its text, so every case can check the message, and an
 * empty text means nothing was raised. ApplicationUpdateServer fixes the installed version, the
 * log file and a short no-data timeout. ApplicationUpdateInstall adds a program folder of three
 * files with distinct permissions. The install tests compare snapshots taken before and after to
 * show that an update changes either every file or none.
 */
#include "main/UpdateAddress.h"
#include "main/UpdateControlFile.h"
#include "main/UpdateError.h"
#include "main/uApplicationUpdate.h"
#include "tests/main/UpdateServer.h"
#include "tests/main/UpdateTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QNetworkProxy>
#include <gtest/gtest.h>
#include <functional>
#include <unistd.h>

using namespace updatetest;

namespace {

// Base for resolving the relative URL entries of a parsed control file, as the expected addresses
// below show.
const QUrl kControlAddress(QStringLiteral("http://127.0.0.1:8080/stufarium_demo.inf"));

// The message of the UpdateError f raises (empty when it raises none).
QString failure(const std::function<void()> &f)
{
    // Only UpdateError is caught. Any other exception escapes and fails the test.
    try {
        f();
    } catch (const UpdateError &error) {
        return error.text();
    }
    return {};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so log() is empty before anything has been
    // written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The control file and the version order.

TEST(ApplicationUpdateControlFile, VersionsCompareAsNumbersPartByPart)
{
    struct Case {
        const char *a;
        const char *b;
        int order;
    };
    for (const Case &c : {Case{"1.0.0.10", "1.0.0.9", 1}, Case{"1.0.0.9", "1.0.0.10", -1}, Case{"1.0.1.0", "1.0.0.99", 1},
                          Case{"1.0", "1.0.0.0", 0}, Case{"2", "1.9.9.9", 1}, Case{"1.0.0.1", "1.0.0.1", 0},
                          Case{"10.0.0.0", "9.99.0.0", 1}}) {
        const int order = compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Only the sign of the result is checked, so it is reduced to -1, 0 or 1 first.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
    }
}

TEST(ApplicationUpdateControlFile, ReadsVersionDateTimeAndFilesRelativeToTheControlFile)
{
    // The text mixes a ';' comment line, CRLF line ends, a lower-case "version" key, a "[FILE1]"
    // section in capitals and sections out of order. It also has a backslash path, a quoted URL
    // and a hash in upper-case hex.
    const QByteArray text = "; made by hand\r\n[update]\r\nversion = 1.0.1.0\r\nDate=24/12/2026\r\nTime=18:05\r\n"
                            "[File2]\r\nName=skins\\default\\skin.ini\r\nURL=files/skin.ini\r\nSize=12\r\n"
                            "SHA256=" + QByteArray(64, 'a') + "\r\n"
                            "[FILE1]\r\nName=stufarium\r\nURL=\"bin/stufarium\"\r\nSize=0\r\nSHA256=" + QByteArray(64, 'B') + "\r\n";
    const UpdateControl control = parseUpdateControl(text, kControlAddress);
    EXPECT_EQ(control.version, "1.0.1.0");
    EXPECT_EQ(control.date, QDate(2026, 12, 24));
    EXPECT_EQ(control.time, QTime(18, 5));
    // Files come out in the order of their numbers, not the order they appear, with backslashes
    // turned into slashes and quotes stripped.
    ASSERT_EQ(control.files.size(), 2);
    EXPECT_EQ(control.files[0].name, "stufarium");
    EXPECT_EQ(control.files[0].url.toString(), "http://127.0.0.1:8080/bin/stufarium");
    EXPECT_EQ(control.files[0].size, 0);
    // 64 'B' characters read as hex give 32 bytes of 0xbb, so upper-case hex is accepted.
    EXPECT_EQ(control.files[0].sha256, QByteArray(32, char(0xbb)));
    EXPECT_EQ(control.files[1].name, "skins/default/skin.ini");
    EXPECT_EQ(control.files[1].url.toString(), "http://127.0.0.1:8080/files/skin.ini");
    EXPECT_EQ(control.files[1].size, 12);
}

TEST(ApplicationUpdateControlFile, AFileNotOfThisFormSaysWhatIsWrong)
{
    const QByteArray hash = "SHA256=" + QByteArray(64, '0') + "\n";
    const QByteArray file1 = "[File1]\nName=a\nURL=a\nSize=1\n" + hash;
    struct Case {
        QByteArray text;
        const char *words;
    };
    // Among these cases, a version of five parts is refused, and so are 31 February and "[File3]"
    // without a "[File2]". A name that differs from an earlier one only by case counts as
    // appearing twice.
    const QList<Case> cases = {
        {"<html>Not found</html>", "der Abschnitt [Update] fehlt"},
        {"[Update]\nDate=01/01/2026\n" + file1, "fehlt im Abschnitt [Update] der Eintrag „Version“"},
        {"[Update]\nVersion=1.0.x\n" + file1, "Die Version „1.0.x“"},
        {"[Update]\nVersion=1.0.0.0.1\n" + file1, "Die Version „1.0.0.0.1“"},
        {"[Update]\nVersion=1.1\nDate=2026-12-24\n" + file1, "Das Datum „2026-12-24“"},
        {"[Update]\nVersion=1.1\nDate=31/02/2026\n" + file1, "Das Datum „31/02/2026“"},
        {"[Update]\nVersion=1.1\nTime=25:00\n" + file1, "Die Zeit „25:00“"},
        {"[Update]\nVersion=1.1\n", "keine Dateien"},
        {"[Update]\nVersion=1.1\n[File1]\nName=a\nURL=a\n" + hash, "[File1] der Eintrag „Size“"},
        {"[Update]\nVersion=1.1\n[File1]\nName=a\nURL=a\nSize=-1\n" + hash, "Die Grösse „-1“"},
        {"[Update]\nVersion=1.1\n[File1]\nName=a\nURL=a\nSize=1\n", "[File1] der Eintrag „SHA256“"},
        {"[Update]\nVersion=1.1\n[File1]\nName=a\nURL=a\nSize=1\nSHA256=abc\n", "keine SHA-256-Prüfsumme"},
        {"[Update]\nVersion=1.1\n[File1]\nURL=a\nSize=1\n" + hash, "der Eintrag „Name“"},
        {"[Update]\nVersion=1.1\n" + file1 + "[File3]\nName=b\nURL=b\nSize=1\n" + hash, "fehlt der Abschnitt [File2]"},
        {"[Update]\nVersion=1.1\n" + file1 + "[File2]\nName=A\nURL=b\nSize=1\n" + hash, "zweimal"},
    };
    for (const Case &c : cases) {
        const QString message = failure([&] { parseUpdateControl(c.text, kControlAddress); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.words))) << c.text.toStdString() << " → " << message.toStdString();
        // A broken control file must never be reported as if there were simply no update.
        EXPECT_NE(message, TApplicationUpdate::NoUpdates);
    }
}

TEST(ApplicationUpdateControlFile, TargetsOutsideTheProgramFolderRefuseTheWholeUpdate)
{
    // The names cover a parent step, an absolute path, a drive letter, a backslash parent step, an
    // empty segment and a "." segment. [File1] is valid in every case, so one bad entry refuses
    // the whole file.
    for (const char *name : {"../stufarium", "/usr/bin/stufarium", "skins/../../x", "C:\\Windows\\x.exe", "sub\\..\\..\\x",
                             "a//b", "./a", "skins/.."}) {
        const QByteArray text = "[Update]\nVersion=2\n[File1]\nName=ok\nURL=a\nSize=1\nSHA256=" + QByteArray(64, '0')
                                + "\n[File2]\nName=" + name + "\nURL=a\nSize=1\nSHA256=" + QByteArray(64, '0') + "\n";
        EXPECT_TRUE(failure([&] { parseUpdateControl(text, kControlAddress); }).contains("ausserhalb des Programmordners"))
            << name;
    }
}

TEST(ApplicationUpdateAddress, HttpsEverywhereAndHttpOnlyOnLoopback)
{
    // HTTPS is allowed for any host. Plain HTTP is allowed for all of 127/8, for ::1 and for
    // localhost in any case.
    for (const char *allowed : {"https://updates.example.ch/stufarium_demo.inf", "http://127.0.0.1:8080/x",
                                "http://127.8.9.10/x", "http://[::1]:81/x", "http://LOCALHOST/x"})
        EXPECT_TRUE(failure([&] { update_address::requireAllowed(QUrl(QString::fromLatin1(allowed))); }).isEmpty()) << allowed;
    for (const char *refused : {"http://updates.example.ch/x", "http://192.168.1.20/x", "http://128.0.0.1/x",
                                "http://[::2]/x", "ftp://127.0.0.1/x", "file:///tmp/x", "stufarium_demo.inf"})
        EXPECT_FALSE(failure([&] { update_address::requireAllowed(QUrl(QString::fromLatin1(refused))); }).isEmpty())
            << refused;
}

TEST(ApplicationUpdateAddress, ARedirectFromHttpsToHttpIsRefusedEvenToLoopback)
{
    const auto redirect = [](const char *from, const char *to) {
        return failure([&] {
            update_address::requireAllowedRedirect(QUrl(QString::fromLatin1(from)), QUrl(QString::fromLatin1(to)));
        });
    };
    // Going from HTTPS down to HTTP is refused even when the target is loopback. Moving up to
    // HTTPS is allowed from anywhere.
    EXPECT_TRUE(redirect("https://a.example.ch/x", "http://127.0.0.1/x").contains("unverschlüsselte"));
    EXPECT_FALSE(redirect("http://127.0.0.1/x", "http://b.example.ch/x").isEmpty());
    EXPECT_TRUE(redirect("https://a.example.ch/x", "https://b.example.ch/y").isEmpty());
    EXPECT_TRUE(redirect("http://127.0.0.1/x", "https://b.example.ch/y").isEmpty());
}

TEST(ApplicationUpdateAddress, TheControlFileLiesAtItsFixedPathOfTheServer)
{
    // A bare server address gets the fixed file name appended. An address that already names the
    // file is kept as it is.
    EXPECT_EQ(update_address::controlFile(QUrl("https://updates.example.ch")).toString(),
              "https://updates.example.ch/stufarium_demo.inf");
    EXPECT_EQ(update_address::controlFile(QUrl("http://127.0.0.1:99/stufarium_demo.inf")).toString(),
              "http://127.0.0.1:99/stufarium_demo.inf");
}

// ---------------------------------------------------------------------------------------------
// Checking on a server of the test's own.

class ApplicationUpdateServer : public ::testing::Test {
protected:
    // Every check compares against 1.0.0.9. With a 400 ms no-data timeout, a server that never
    // answers fails the test quickly.
    ApplicationUpdateServer()
    {
        update.InstalledVersion = QStringLiteral("1.0.0.9");
        update.Log = UpdateLog(folder.file(QStringLiteral("WUPDATE.LOG")));
        update.NoDataTimeout = std::chrono::milliseconds(400);
    }
    QString log() const { return QString::fromUtf8(readAll(folder.file(QStringLiteral("WUPDATE.LOG")))); }

    testsupport::TempFolder folder;
    UpdateServer server;
    // Members are built in the order they are declared, so server exists before its url() is
    // passed here.
    TApplicationUpdate update{server.url()};
};

TEST_F(ApplicationUpdateServer, OnlyANewerVersionIsAnUpdate)
{
    for (const auto &[version, newer] : {std::pair{"1.0.0.10", true}, std::pair{"1.0.1", true}, std::pair{"1.0.0.9", false},
                                         std::pair{"1.0.0.8", false}, std::pair{"0.9.9.99", false}}) {
        server.serve(QStringLiteral("/stufarium_demo.inf"), controlFile(QString::fromLatin1(version), {{"a", "a", "x"}}));
        EXPECT_EQ(update.CheckForUpdate(), newer) << version;
    }
    // Each of the five checks fetches the control file exactly once, with the user agent checked
    // next.
    EXPECT_EQ(server.requests.size(), 5);
    EXPECT_EQ(server.requests.first(), "/stufarium_demo.inf");
    EXPECT_EQ(server.agents.first(), "TWebUpdate");
    EXPECT_TRUE(log().contains(QStringLiteral("Version 1.0.0.10 vom 13.12.2026 08:15, installiert 1.0.0.9")));
    // Two of the five versions were newer and three were not, and each result is logged once.
    EXPECT_EQ(log().count(QStringLiteral("Ein Update ist verfügbar.")), 2);
    EXPECT_EQ(log().count(QStringLiteral("Kein neueres Update vorhanden.")), 3);
}

TEST_F(ApplicationUpdateServer, AFailedCheckIsAnErrorNeverNoUpdate)
{
    struct Case {
        UpdateServer::Route route;
        const char *words;
    };
    // Each failure must raise an UpdateError, never return false, and its message must also reach
    // the log. NeverAnswer runs into the 400 ms timeout.
    const QList<Case> cases = {
        {{404, "weg", UpdateServer::Behaviour::Serve, {}}, "gibt es auf dem Update-Server nicht (HTTP 404)"},
        {{500, "kaputt", UpdateServer::Behaviour::Serve, {}}, "mit HTTP 500"},
        {{200, controlFile("2.0", {{"a", "a", "x"}}), UpdateServer::Behaviour::NeverAnswer, {}}, "keine Daten gesendet"},
        {{200, controlFile("2.0", {{"a", "a", "x"}}), UpdateServer::Behaviour::CloseHalfway, {}}, "abgebrochen"},
        {{200, "[Update]\nVersion=zwei\n", UpdateServer::Behaviour::Serve, {}}, "keine Versionsnummer"},
    };
    for (const Case &c : cases) {
        server.route(QStringLiteral("/stufarium_demo.inf"), c.route);
        const QString message = failure([&] { update.CheckForUpdate(); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.words))) << message.toStdString();
        EXPECT_TRUE(log().contains(message)) << "the log says why";
    }
}

TEST_F(ApplicationUpdateServer, ANonAnsweringAddressIsAnError)
{
    // A port that was just bound and then closed most likely has no listener, so connecting to it
    // is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    update.URL = QStringLiteral("http://127.0.0.1:%1").arg(port);
    EXPECT_TRUE(failure([&] { update.CheckForUpdate(); }).contains("nicht erreichbar"));
}

TEST_F(ApplicationUpdateServer, RedirectsAreFollowedAtMostFiveTimes)
{
    // chain(n) makes n redirects, from /stufarium_demo.inf through /hop1 and on to /hopn, which
    // serves the control file. chain(6) re-routes /hop5 into a sixth redirect.
    const auto chain = [&](int length) {
        for (int i = 0; i < length; ++i)
            server.route(i == 0 ? QStringLiteral("/stufarium_demo.inf") : QStringLiteral("/hop%1").arg(i),
                         {302, {}, UpdateServer::Behaviour::Serve, "/hop" + QByteArray::number(i + 1)});
        server.serve(QStringLiteral("/hop%1").arg(length), controlFile("2.0", {{"a", "a", "x"}}));
    };
    chain(5);
    EXPECT_TRUE(update.CheckForUpdate());
    chain(6);
    EXPECT_TRUE(failure([&] { update.CheckForUpdate(); }).contains("mehr als 5 Mal um"));
}

TEST_F(ApplicationUpdateServer, PlainHttpElsewhereIsRefusedBeforeConnecting)
{
    // Every connection would go through the test server: it must see none.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.port()));
    update.URL = QStringLiteral("http://updates.example.ch");
    const QString refused = failure([&] { update.CheckForUpdate(); });
    // The proxy is reset before the checks so that it cannot affect later tests.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    EXPECT_TRUE(refused.contains("nicht verschlüsselt")) << refused.toStdString();
    // The refusal must come before any connection, including one through the proxy.
    EXPECT_EQ(server.connections, 0);
    // Nor is a redirect to such an address followed.
    update.URL = server.url();
    server.route(QStringLiteral("/stufarium_demo.inf"),
                 {302, {}, UpdateServer::Behaviour::Serve, "http://updates.example.ch/stufarium_demo.inf"});
    EXPECT_TRUE(failure([&] { update.CheckForUpdate(); }).contains("nicht verschlüsselt"));
    // The single connection is the request to the test server. The redirect target is refused
    // without connecting.
    EXPECT_EQ(server.connections, 1);
}

// ---------------------------------------------------------------------------------------------
// Installing into a folder of the test's own.

class ApplicationUpdateInstall : public ApplicationUpdateServer {
protected:
    // Each file gets a different mode, so a lost mode would show up in the snapshots.
    void SetUp() override
    {
        program = folder.file(QStringLiteral("programm"));
        ASSERT_TRUE(QDir().mkpath(program + "/skins/default"));
        write("stufarium", "altes Programm", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        write("skins/default/skin.ini", "[Skin]\nalt=1\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        write("text.rtf", "{\\rtf1 alt}", QFile::ReadOwner | QFile::WriteOwner);
    }
    void write(const QString &name, const QByteArray &bytes, QFile::Permissions permissions)
    {
        QFile file(QDir(program).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }
    // Publishes the payloads and a control file for them.
    void publish(const QList<Payload> &files, const QString &version = QStringLiteral("1.0.1.0"))
    {
        for (const Payload &file : files)
            server.serve(QLatin1Char('/') + file.url, file.bytes);
        server.serve(QStringLiteral("/stufarium_demo.inf"), controlFile(version, files));
    }
    // Reads the control file again on each call, so publish must come first.
    QStringList install() { return update.Install(update.ReadControlFile(), program); }

    QString program;
    // 75,000 bytes.
    const QByteArray newProgram = QByteArray("neues Programm ").repeated(5000);
    const QByteArray newSkin = "[Skin]\nneu=1\n";
};

TEST_F(ApplicationUpdateInstall, EveryFileArrivesByteForByteKeepingItsMode)
{
    publish({{"stufarium", "files/stufarium", newProgram},
             {"skins/default/skin.ini", "files/skin.ini", newSkin},
             {"skins/neu/skin.ini", "files/neu.ini", "[Skin]\n"}});
    const auto before = snapshot(program);
    // The replaced names come back in the order of the control file.
    EXPECT_EQ(install(), QStringList({"stufarium", "skins/default/skin.ini", "skins/neu/skin.ini"}));
    const auto after = snapshot(program);
    EXPECT_EQ(after["stufarium"].bytes, newProgram);
    EXPECT_EQ(after["stufarium"].permissions, before["stufarium"].permissions);
    EXPECT_EQ(after["skins/default/skin.ini"].bytes, newSkin);
    EXPECT_EQ(after["skins/default/skin.ini"].permissions, before["skins/default/skin.ini"].permissions);
    EXPECT_EQ(after["skins/neu/skin.ini"].bytes, "[Skin]\n");
    EXPECT_EQ(after["text.rtf"], before["text.rtf"]);
    // The two extra entries are the new skins/neu folder and its file, so snapshots list folders
    // too.
    EXPECT_EQ(after.size(), before.size() + 2) << "only the new folder and its file, no temporary file";
    EXPECT_TRUE(server.agents.count("TWebUpdate") == server.agents.size());
    EXPECT_TRUE(log().contains("ersetzt stufarium"));
}

TEST_F(ApplicationUpdateInstall, AnyFailureLeavesTheFolderByteForByteAsItWas)
{
    using B = UpdateServer::Behaviour;
    struct Case {
        const char *what;
        std::function<void()> arrange;
        const char *words;
    };
    const QList<Case> cases = {
        {"wrong hash",
         [&] {
             // Only the second file has a wrong hash, yet the first must not be written either.
             publish({{"stufarium", "p", newProgram},
                      {"skins/default/skin.ini", "s", newSkin, -1, QByteArray(64, 'a')}});
         },
         "stimmt nicht mit ihrer Prüfsumme überein"},
        {"size too small (the server sends more)",
         [&] { publish({{"stufarium", "p", newProgram, newProgram.size() - 1}}); }, "grösser als angekündigt"},
        {"size too large (the file is shorter)",
         [&] { publish({{"stufarium", "p", newProgram, newProgram.size() + 10}}); }, "statt"},
        {"connection closed halfway",
         [&] {
             publish({{"skins/default/skin.ini", "s", newSkin}, {"stufarium", "p", newProgram}});
             server.route("/p", {200, newProgram, B::CloseHalfway, {}});
         },
         "abgebrochen"},
        {"404 for the second file",
         [&] {
             publish({{"skins/default/skin.ini", "s", newSkin}, {"stufarium", "p", newProgram}});
             server.route("/p", {404, "", B::Serve, {}});
         },
         "HTTP 404"},
        {"server never answers",
         [&] {
             publish({{"stufarium", "p", newProgram}});
             server.route("/p", {200, newProgram, B::NeverAnswer, {}});
         },
         "keine Daten gesendet"},
        {"name with ..",
         [&] { publish({{"stufarium", "p", newProgram}, {"skins/../../boese", "s", newSkin}}); },
         "ausserhalb des Programmordners"},
        {"second target cannot be replaced (first put back)",
         [&] { publish({{"stufarium", "p", newProgram}, {"skins/default", "s", newSkin}, {"neu/neu.txt", "n", "neu"}}); },
         "wurden wiederhergestellt"},
        {"second target cannot be replaced after a new folder",
         [&] { publish({{"neu/neu.txt", "n", "neu"}, {"skins", "s", newSkin}}); }, "ist ein Ordner"},
    };
    for (const Case &c : cases) {
        const auto before = snapshot(program);
        const int requestsBefore = int(server.requests.size());
        c.arrange();
        const QString message = failure([&] { install(); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.words))) << c.what << ": " << message.toStdString();
        EXPECT_EQ(snapshot(program), before) << c.what;
        EXPECT_TRUE(log().contains(message)) << c.what;
        // A name outside the folder is refused while the control file is parsed, before any
        // payload is requested.
        if (QString::fromUtf8(c.words).contains("ausserhalb")) {
            EXPECT_EQ(server.requests.size(), requestsBefore + 1) << "only the control file was fetched";
        }
    }
}

TEST_F(ApplicationUpdateInstall, CancellingStopsTheDownloadAndChangesNothing)
{
    publish({{"stufarium", "p", newProgram}});
    const auto before = snapshot(program);
    int calls = 0;
    // The callback gets a byte count and returns whether to go on. ++calls < 1 is false on the
    // first call, so the first progress report cancels.
    const QString message = failure([&] { update.Install(update.ReadControlFile(), program, [&](qint64) { return ++calls < 1; }); });
    EXPECT_EQ(message, "Das Update wurde abgebrochen.");
    EXPECT_EQ(snapshot(program), before);
}

TEST_F(ApplicationUpdateInstall, AProgramFolderThatCannotBeWrittenChangesNothing)
{
    publish({{"stufarium", "p", newProgram}});
    const QString missing = folder.file(QStringLiteral("fehlt"));
    EXPECT_TRUE(failure([&] { update.Install(update.ReadControlFile(), missing); }).contains("kann nicht beschrieben werden"));
    // A program folder that does not exist is not created.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Permission bits do not stop root, so the read-only case cannot be tested when running as
    // root.
    if (geteuid() == 0)
        GTEST_SKIP() << "the administrator may write into a read-only folder";
    const auto before = snapshot(program);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    const QString message = failure([&] { install(); });
    // Write permission is restored before checking, so the snapshot and the cleanup of the
    // temporary folder can still work.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(message.contains("kann nicht beschrieben werden"));
    EXPECT_EQ(snapshot(program), before);
}
