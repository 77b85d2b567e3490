#pragma once
// Control files and folder snapshots for the update tests.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

namespace updatetest {

struct Payload {
    Payload(QString name, QString url, QByteArray bytes, qint64 size = -1, QByteArray sha256 = {})
        : name(std::move(name)), url(std::move(url)), bytes(std::move(bytes)), size(size), sha256(std::move(sha256))
    {
    }
    QString name;  // target
    QString url;   // relative to the control file
    QByteArray bytes;
    qint64 size;       // announced; -1: the true size
    QByteArray sha256; // announced; empty: the true hash
};

QByteArray controlFile(const QString &version, const QList<Payload> &files);

// Every file and folder below path with its bytes and permissions.
struct Entry {
    QByteArray bytes;
    QFile::Permissions permissions;
    bool folder = false;
    bool operator==(const Entry &) const = default;
};
QMap<QString, Entry> snapshot(const QString &path);

// The version after the running program's (its last part plus one).
QString nextVersion();

} // namespace updatetest
