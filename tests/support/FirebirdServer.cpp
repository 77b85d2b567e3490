#include "tests/support/FirebirdServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>

namespace testsupport {

namespace {
const QString kServerProgram = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
const QString kFirebirdHome = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
// The program signs in with this password, so a server for it must know it (set for each run,
// whatever the package chose).
constexpr const char *kProgramPassword = "quillbrix";
const QString kSecuritySql = QStringLiteral("/usr/share/firebird/3.0/security.sql");

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The server and the tools read their configuration from the folder FIREBIRD names.
QProcessEnvironment environmentFor(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    return env;
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Writes the configuration of a server rooted in folder, with its security database there.
bool configure(const QString &root, quint16 port)
{
    QDir().mkpath(root + QStringLiteral("/lock"));
    // The character sets come from the intl module under the root. It must be a copy: the engine
    // compares the loaded module's real path with the configured one and ignores a link.
    QDir().mkpath(root + QStringLiteral("/intl"));
    const QString intl = QStringLiteral("/intl/libfbintl.so");
    if (!QFile::exists(root + intl) && !QFile::copy(kFirebirdHome + intl, root + intl))
        return false;
    const QByteArray config = QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                             "SecurityDatabase = %2/security3.fdb\n")
                                  .arg(port)
                                  .arg(root)
                                  .toUtf8();
    return writeText(root + QStringLiteral("/firebird.conf"), config) && writeText(root + QStringLiteral("/databases.conf"), {})
           && QFile::link(kFirebirdHome + QStringLiteral("/firebird.msg"), root + QStringLiteral("/firebird.msg"))
           && QFile::link(kFirebirdHome + QStringLiteral("/plugins.conf"), root + QStringLiteral("/plugins.conf"));
}

// The security database, made once per test program from the package's script, with a SYSDBA
// password set for this run; every server copies it. Empty on success, else the reason.
QString securityTemplate(QString &path, QString &password)
{
    static TempFolder folder;
    static QString made, secret, failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        secret = QString::fromLatin1(kProgramPassword);
        const QString security = folder.file(QStringLiteral("security3.fdb"));
        QProcess isql;
        isql.setProcessEnvironment(environmentFor(folder.path()));
        if (!configure(folder.path(), 0)) {
            failure = QStringLiteral("Konfiguration in %1 nicht schreibbar").arg(folder.path());
        } else {
            isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
            isql.write(QStringLiteral("create database '%1';\ninput %2;\ncreate user SYSDBA password '%3' using plugin Srp;\n"
                                      "commit;\n")
                           .arg(security, kSecuritySql, secret)
                           .toUtf8());
            isql.closeWriteChannel();
            if (!isql.waitForFinished(120000) || isql.exitCode() != 0 || !QFile::exists(security))
                failure = QStringLiteral("Sicherheitsdatenbank nicht erstellt: %1")
                              .arg(QString::fromLocal8Bit(isql.readAllStandardError()));
            else
                made = security;
        }
    }
    path = made;
    password = secret;
    return failure;
}
}

FirebirdServer::FirebirdServer()
{
    unavailable_ = prepare();
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::prepare()
{
    for (const QString &needed : {kServerProgram, kIsql, kSecuritySql, kFirebirdHome + QStringLiteral("/firebird.msg")})
        if (!QFile::exists(needed))
            return QStringLiteral("%1 fehlt (Paket firebird3.0-server)").arg(needed);
    QString security;
    if (const QString failure = securityTemplate(security, password_); !failure.isEmpty())
        return failure;
    const QString root = folder_.path();
    QDir().mkpath(root + QStringLiteral("/data"));
    port_ = freePort();
    if (port_ == 0)
        return QStringLiteral("kein freier Port auf 127.0.0.1");
    if (!configure(root, port_) || !QFile::copy(security, root + QStringLiteral("/security3.fdb")))
        return QStringLiteral("Konfiguration in %1 nicht schreibbar").arg(root);

    process_.setProcessEnvironment(environmentFor(root));
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(kServerProgram, {});
    if (!process_.waitForStarted(10000))
        return QStringLiteral("Serverprogramm startet nicht: %1").arg(process_.errorString());
    for (int attempt = 0; attempt < 200; ++attempt) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (socket.waitForConnected(100))
            return {};
        if (process_.state() != QProcess::Running)
            return QStringLiteral("Server beendet sich sofort: %1").arg(QString::fromLocal8Bit(process_.readAll()));
        QThread::msleep(50);
    }
    stop();
    return QStringLiteral("Server nimmt auf Port %1 keine Verbindung an").arg(port_);
}

fb::ConnectParams FirebirdServer::params(const QString &path) const
{
    fb::ConnectParams p;
    p.database = QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(path);
    p.password = password_;
    return p;
}

void FirebirdServer::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(2000)) {  // it waits for attached clients; do not wait long for it
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(5000);
    }
}

} // namespace testsupport
