#pragma once
// Backup and restore of the collection's database through the database's own service manager,
// for a local file and for "host:path" on a server. A backup is checked at once: it is restored
// into a scratch database beside it, that copy is validated and each table's rows are counted
// against the original.

#include "platform/fb/Connection.h"

#include <QString>
#include <functional>

namespace backup {

// Receives each step and each line of the server's report while the work goes on.
using Progress = std::function<void(const QString &line)>;

// Writes a backup of database into backupFile (a path as the database's server sees it) and
// checks it. Raises fb::Error with a German message when the backup or its check fails.
void BackupDatabase(const fb::ConnectParams &database, const QString &backupFile, const Progress &progress);

// Creates newDatabase (a local path or "host:path") from backupFile; never replaces a file.
void RestoreDatabase(const fb::ConnectParams &credentials, const QString &backupFile, const QString &newDatabase,
                     const Progress &progress);

} // namespace backup
