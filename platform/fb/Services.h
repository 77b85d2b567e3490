#pragma once
// Backup, restore and validation through the database's service manager (the work gbak and gfix
// do), for a local database through the embedded engine and for "host:path" on its server.
// Files named here are paths as the server that does the work sees them.

#include "platform/fb/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace fb {

// Receives each line the service reports while it works.
using ServiceOutput = std::function<void(const QString &line)>;

// A database name split into the server part of the service manager and the path on it.
struct ServerPath {
    QString server;  // empty for a local database, else e.g. "host" or "host/3051"
    QString path;
};
ServerPath splitServerPath(const QString &database);

class Services {
public:
    // Connects with the user and password of params; the server is the one params.database names.
    explicit Services(ConnectParams params);

    // Writes a backup of the database of params into backupFile.
    void backup(const QString &backupFile, const ServiceOutput &output);
    // Creates database (a path on the same server) from backupFile; never replaces a database.
    void restore(const QString &backupFile, const QString &database, const ServiceOutput &output);
    // Checks every page of database (a path on the same server) while it may stay in use;
    // returns the lines that report errors (empty when it is sound).
    QStringList validate(const QString &database, const ServiceOutput &output);

private:
    void run(const QByteArray &startBlock, const ServiceOutput &output);
    QByteArray serviceManager() const;

    ConnectParams params_;
};

} // namespace fb
