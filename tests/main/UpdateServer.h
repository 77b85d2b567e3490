#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: it serves given bodies at given paths
// and can misbehave on purpose (close halfway, never answer, redirect).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>

class UpdateServer {
public:
    enum class Behaviour { Serve, CloseHalfway, NeverAnswer };
    struct Route {
        int status = 200;
        QByteArray body;
        Behaviour behaviour = Behaviour::Serve;
        QByteArray location; // for redirects
    };

    UpdateServer();
    QString url() const;
    quint16 port() const { return server_.serverPort(); }

    void serve(const QString &path, const QByteArray &body) { routes_[path] = Route{200, body, Behaviour::Serve, {}}; }
    void route(const QString &path, const Route &route) { routes_[path] = route; }

    QStringList requests;     // the paths asked for, in order
    QList<QByteArray> agents; // the User-Agent of each request
    int connections = 0;

private:
    void answer(QTcpSocket *socket, const QByteArray &request);

    QTcpServer server_;
    QMap<QString, Route> routes_;
    QHash<QObject *, QByteArray> pending_; // request bytes received so far, per connection
};
