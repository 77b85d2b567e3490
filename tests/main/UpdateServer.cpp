/*
 * Implements the loopback HTTP server for the update tests. The constructor listens on a port the
 * system chooses and accepts connections. Each socket's bytes collect in pending_ until a blank
 * line ends the headers, and only the header part is handed to answer. answer records the path and
 * User-Agent, then writes a reply built from routes_ and closes the connection. url and port
 * report the chosen port.
 */
#include "tests/main/UpdateServer.h"

#include <QTcpSocket>
#include <stdexcept>

UpdateServer::UpdateServer()
{
    // No port is given, so the system picks a free one. Throwing makes a test that cannot get a
    // server fail at once.
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("test server cannot listen");
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        // One newConnection signal can stand for several queued connections, so the loop drains
        // them all.
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            ++connections;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // When a socket is deleted its buffer is removed, so pending_ keeps no entries for
            // dead sockets.
            QObject::connect(socket, &QObject::destroyed, &server_, [this, socket] { pending_.remove(socket); });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray &pending = pending_[socket];
                pending += socket->readAll();
                // If "GET /a HTTP/1.1\r\nHost: x\r\n\r\n" arrives in two pieces, the first piece
                // has no blank line, so the handler returns and waits for more.
                const qsizetype end = pending.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray request = pending.left(end);
                // end + 4 also removes the "\r\n\r\n" itself. Bytes after it stay buffered for the
                // next request.
                pending.remove(0, end + 4);
                answer(socket, request);
            });
        }
    });
}

QString UpdateServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void UpdateServer::answer(QTcpSocket *socket, const QByteArray &request)
{
    const QList<QByteArray> lines = request.split('\n');
    // Splitting at '\n' leaves a trailing '\r', which trimmed removes. In "GET /path HTTP/1.1",
    // element 1 is the path, and value() yields an empty path when it is missing.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QString path = QString::fromLatin1(first.value(1));
    requests.append(path);
    QByteArray agent;
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("user-agent:"))
            agent = line.mid(11).trimmed();
    // An empty agent is appended when the header is absent, so agents stays parallel to requests.
    agents.append(agent);

    const auto found = routes_.constFind(path);
    const Route route = found == routes_.constEnd() ? Route{404, "nicht gefunden", Behaviour::Serve, {}} : *found;
    // NeverAnswer leaves the connection open with no reply, so a client timeout can be tested.
    if (route.behaviour == Behaviour::NeverAnswer)
        return;
    // Content-Length always announces the full body, even for CloseHalfway. Only 200 gets the
    // reason phrase "OK".
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status == 200 ? " OK" : " Status")
                      + "\r\nContent-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    const QByteArray body =
        route.behaviour == Behaviour::CloseHalfway ? route.body.left(route.body.size() / 2) : route.body;
    socket->write(head + "\r\n" + body);
    socket->flush();
    socket->disconnectFromHost();
}
