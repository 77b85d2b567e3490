/*
 * Swaps the staged downloads into the program folder one file at a time and records each swap so
 * that the whole set can be undone. replaceUpdateFiles runs a Replacement over the files in order.
 * For each file, replace keeps the old target under its staging backup name and then renames the
 * download over it. rollBack walks the records and the created folders in reverse. A file's index
 * in the list ties it to its download and backup names.
 */
#include "main/UpdateReplacement.h"

#include "main/UpdateError.h"
#include "main/UpdateStaging.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString &path)
{
    // The path goes through the local 8-bit file name encoding, which decodeName reverses in
    // rollBack.
    return fs::path(QFile::encodeName(path).toStdString());
}

QString errorText(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

struct Replaced {
    fs::path target;
    fs::path previous; // empty: the target is new
};

class Replacement {
public:
    Replacement(const QString &programFolder, UpdateStaging &staging) : folder_(programFolder), staging_(staging) {}

    void replace(int index, const UpdateFileEntry &file)
    {
        const fs::path target = toPath(QDir(folder_).filePath(file.name));
        createFolders(file.name);
        const fs::path incoming = toPath(staging_.downloadPath(index));
        std::error_code error;
        // symlink_status does not follow a link, so a link at the target is itself replaced. A
        // failed lookup is ignored and counts as no existing file.
        const fs::file_status status = fs::symlink_status(target, error);
        Replaced done{target, {}};
        if (fs::exists(status)) {
            if (fs::is_directory(status))
                throw UpdateError(QStringLiteral("Das Ziel „%1“ ist ein Ordner und kann nicht ersetzt werden.").arg(file.name));
            // The backup is made before the rename, so roll-back always has the previous file to
            // restore.
            done.previous = toPath(staging_.backupPath(index));
            keepPrevious(target, done.previous, file.name);
            // fs::status follows a link. The download gets the permissions while it still sits in
            // the staging folder.
            fs::permissions(incoming, fs::status(target).permissions(), error);
            if (error)
                throw UpdateError(QStringLiteral("Die Rechte von „%1“ können nicht übernommen werden: %2")
                                      .arg(file.name, errorText(error)));
        }
        // A failure here leaves this file unrecorded, and its backup stays in the staging folder.
        fs::rename(incoming, target, error);
        if (error)
            throw UpdateError(QStringLiteral("Die Datei „%1“ kann nicht ersetzt werden: %2").arg(file.name, errorText(error)));
        // Recorded only after the rename, so roll-back never touches a target that was not
        // replaced.
        replaced_.push_back(done);
    }

    // Puts every previous file back and removes what was new; the names that could not be put back.
    QStringList rollBack()
    {
        QStringList failed;
        // Reverse order undoes the last replacement first. A failed step is collected, not thrown,
        // so every other file is still restored.
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
            std::error_code error;
            if (it->previous.empty())
                fs::remove(it->target, error);
            else
                fs::rename(it->previous, it->target, error);
            if (error)
                failed.append(QFile::decodeName(it->target.c_str()));
        }
        // Folders are removed deepest first. fs::remove fails on a folder that is not empty, and
        // that error is ignored.
        for (auto it = createdFolders_.rbegin(); it != createdFolders_.rend(); ++it) {
            std::error_code error;
            fs::remove(*it, error);
        }
        replaced_.clear();
        createdFolders_.clear();
        return failed;
    }

private:
    // The folders of a new file's path that do not exist yet; removed again on roll-back.
    void createFolders(const QString &name)
    {
        QString relative;
        const QStringList parts = name.split(u'/');
        // The last part is the file name itself, so only the parts before it are folders. For
        // lib/plugins/x.so this handles lib, then lib/plugins.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            relative += (relative.isEmpty() ? QString() : QStringLiteral("/")) + parts[i];
            const fs::path folder = toPath(QDir(folder_).filePath(relative));
            std::error_code error;
            if (fs::is_directory(folder, error))
                continue;
            // create_directory returns false without an error when the folder already exists by
            // then. That case raises too, with no reason appended, and only folders made here are
            // recorded.
            if (!fs::create_directory(folder, error) || error)
                throw UpdateError(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden%2.")
                                      .arg(relative, error ? QStringLiteral(": ") + errorText(error) : QString()));
            createdFolders_.push_back(folder);
        }
    }

    // A second name for the previous file (a hard link: instant, and the file itself never moves);
    // a copy where the file system has no hard links.
    void keepPrevious(const fs::path &target, const fs::path &previous, const QString &name)
    {
        std::error_code error;
        fs::create_hard_link(target, previous, error);
        if (!error)
            return;
        fs::copy_file(target, previous, error);
        if (error)
            throw UpdateError(QStringLiteral("Die bisherige Datei „%1“ kann nicht gesichert werden: %2")
                                  .arg(name, errorText(error)));
    }

    QString folder_;
    UpdateStaging &staging_;
    std::vector<Replaced> replaced_;
    std::vector<fs::path> createdFolders_;
};

} // namespace

void replaceUpdateFiles(const QString &programFolder, UpdateStaging &staging, const QList<UpdateFileEntry> &files)
{
    Replacement replacement(programFolder, staging);
    try {
        for (int i = 0; i < files.size(); ++i)
            replacement.replace(i, files[i]);
    } catch (const UpdateError &error) {
        const QStringList lost = replacement.rollBack();
        if (lost.isEmpty())
            throw UpdateError(error.text() + QStringLiteral(" Die bisherigen Dateien wurden wiederhergestellt."));
        // Keeping the staging folder preserves the backups that could not be moved back.
        staging.keep();
        throw UpdateError(error.text() + QStringLiteral(" Achtung: %1 konnte nicht wiederhergestellt werden; die bisherigen "
                                                        "Dateien liegen im Ordner „%2“.")
                                             .arg(lost.join(QStringLiteral(", ")), QDir::toNativeSeparators(staging.path())));
    }
}
