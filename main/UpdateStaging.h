#pragma once
// The private temporary folder of one installation, beside its targets in the program folder (a
// rename from there to the target stays on one file system and is atomic). It holds the downloads
// and the previous files while they are replaced, and it is removed with everything in it on
// every path.

#include "main/UpdateControlFile.h"

#include <QString>
#include <QTemporaryDir>

class UpdateStaging {
public:
    // Raises UpdateError when the program folder cannot be written.
    explicit UpdateStaging(const QString &programFolder);

    QString downloadPath(int index) const;
    QString backupPath(int index) const;
    QString path() const { return dir_.path(); }
    // Leaves the folder in place (it holds previous files that could not be put back).
    void keep() { dir_.setAutoRemove(false); }

    // Raises UpdateError unless the file has the size and SHA-256 the control file announces.
    static void verify(const QString &path, const UpdateFileEntry &entry);

private:
    QTemporaryDir dir_;
};
