#pragma once
// A Firebird server of its own for one test: Debian's server program on 127.0.0.1 at a free port,
// with its configuration, lock folder and security database in a temporary folder and a SYSDBA
// password made up for this run. Ended by its process id when the object goes.

#include "platform/fb/Connection.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QString>

namespace testsupport {

class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // Empty when the server runs; otherwise why it cannot (the test is then skipped).
    const QString &unavailable() const { return unavailable_; }

    quint16 port() const { return port_; }
    const QString &password() const { return password_; }
    // A folder the server may read and write, for its databases and backups.
    QString file(const QString &name) const { return folder_.file(QStringLiteral("data/") + name); }
    // Parameters that reach path (in file()) through this server.
    fb::ConnectParams params(const QString &path) const;

    void stop();

private:
    QString prepare();


    TempFolder folder_;
    QProcess process_;
    quint16 port_ = 0;
    QString password_;
    QString unavailable_;
};

} // namespace testsupport

// Skips the test with the reason when the server cannot run on this machine.
#define SKIP_WITHOUT_SERVER(server)                                                              \
    if (!(server).unavailable().isEmpty())                                                       \
    GTEST_SKIP() << "Firebird-Server nicht verfügbar: " << (server).unavailable().toStdString()
