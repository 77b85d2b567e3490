/*
 * Runs the update. The control file is fetched into memory and parsed, and its version is compared
 * with the installed one. Install downloads every file into a staging folder, verifies them all,
 * and only then replaces them. Each step writes to the update log, and UpdateError failures in
 * reading and installing are logged before being passed on. RunUpdate wraps Install in a modal
 * progress window and offers a restart afterwards.
 */
#include "main/uApplicationUpdate.h"

#include "core/Progress.h"
#include "main/UpdateAddress.h"
#include "main/UpdateError.h"
#include "main/UpdateReplacement.h"
#include "main/UpdateStaging.h"
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <unistd.h>

#ifndef STUFARIUM_UPDATE_URL
// With no address built in, DefaultURL is empty and Enabled is false.
#define STUFARIUM_UPDATE_URL ""
#endif

TApplicationUpdate *ApplicationUpdate = nullptr;

namespace {

// The control file is buffered in memory and may be at most 1 MiB, 1048576 bytes.
constexpr qint64 kMaxControlFileSize = 1 << 20;

void restartProgram()
{
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program's own path, which startDetached gets separately.
    arguments.removeFirst();
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments))
        QCoreApplication::quit();
    else
        ui::showError(QStringLiteral("Stufarium konnte nicht neu gestartet werden. Bitte starten Sie das Programm von Hand neu."));
}

} // namespace

TApplicationUpdate::TApplicationUpdate(const QString &server)
    : URL(server), ProgramFolder(QCoreApplication::applicationDirPath()), Restart(restartProgram)
{
    ApplicationUpdate = this;
    applicationUpdater = this;
}

TApplicationUpdate::~TApplicationUpdate()
{
    // Cleared only while this object is still the registered one, so destroying an older instance
    // leaves a newer registration in place.
    if (ApplicationUpdate == this) {
        ApplicationUpdate = nullptr;
        applicationUpdater = nullptr;
    }
}

QString TApplicationUpdate::DefaultURL()
{
    return QStringLiteral(STUFARIUM_UPDATE_URL);
}

UpdateControl TApplicationUpdate::ReadControlFile()
{
    // Raised before the try block, so this case is not written to the log.
    if (!Enabled())
        throw UpdateError(QStringLiteral("Es ist kein Update-Server eingestellt."));
    const QUrl address = update_address::controlFile(QUrl(URL));
    try {
        QByteArray text;
        QBuffer buffer(&text);
        buffer.open(QIODevice::WriteOnly);
        fetcher().fetch(address, buffer, kMaxControlFileSize);
        UpdateControl control = parseUpdateControl(text, address);
        // Empty without a valid date. The time is added only when it is valid too.
        const QString released = control.date.isValid()
                                     ? QStringLiteral(" vom ") + control.date.toString(QStringLiteral("dd.MM.yyyy"))
                                           + (control.time.isValid() ? QLatin1Char(' ') + control.time.toString(QStringLiteral("hh:mm")) : QString())
                                     : QString();
        Log.write(QStringLiteral("Steuerdatei %1 gelesen: Version %2%3, installiert %4, %5 Datei(en)")
                      .arg(address.toString(), control.version, released, InstalledVersion)
                      .arg(control.files.size()));
        return control;
    } catch (const UpdateError &error) {
        Log.write(QStringLiteral("Prüfung fehlgeschlagen: ") + error.text());
        throw;
    }
}

bool TApplicationUpdate::IsNewer(const UpdateControl &control) const
{
    // Equal versions compare as 0, so the installed version is not offered again.
    return compareVersions(control.version, InstalledVersion) > 0;
}

bool TApplicationUpdate::CheckForUpdate()
{
    const bool newer = IsNewer(ReadControlFile());
    Log.write(newer ? QStringLiteral("Ein Update ist verfügbar.") : QStringLiteral("Kein neueres Update vorhanden."));
    return newer;
}

void TApplicationUpdate::download(const UpdateFileEntry &file, const QString &path, const UpdateFetch::Progress &progress)
{
    QFile out(path);
    // WriteOnly truncates any file already at path.
    if (!out.open(QIODevice::WriteOnly))
        throw UpdateError(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: %2").arg(path, out.errorString()));
    // The announced size is the byte limit, so a longer body raises instead of filling the disk.
    fetcher().fetch(file.url, out, file.size, progress);
    // On disk before the rename makes it the program's file.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        throw UpdateError(QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden: %2").arg(path, out.errorString()));
    Log.write(QStringLiteral("%1 heruntergeladen (%2 Bytes)").arg(file.url.toString()).arg(out.size()));
}

QStringList TApplicationUpdate::Install(const UpdateControl &control, const QString &folder,
                                        const UpdateFetch::Progress &progress)
{
    try {
        // Made inside the try block so that a failure to create the folder is logged too. The
        // folder is removed when it goes out of scope, on success and on failure, unless keep()
        // was called.
        UpdateStaging staging(folder);
        qint64 before = 0;
        for (int i = 0; i < control.files.size(); ++i) {
            const UpdateFileEntry &file = control.files[i];
            download(file, staging.downloadPath(i),
                     [&](qint64 received) { return !progress || progress(before + received); });
            before += file.size;
        }
        // Files are verified only after all are downloaded, and replacement starts only when all
        // pass, so one bad file changes nothing.
        for (int i = 0; i < control.files.size(); ++i)
            UpdateStaging::verify(staging.downloadPath(i), control.files[i]);
        Log.write(QStringLiteral("Alle Dateien geprüft (Grösse und SHA-256)."));
        replaceUpdateFiles(folder, staging, control.files);
        QStringList names;
        for (const UpdateFileEntry &file : control.files) {
            Log.write(QStringLiteral("ersetzt ") + file.name);
            names.append(file.name);
        }
        Log.write(QStringLiteral("Version %1 installiert in %2").arg(control.version, folder));
        return names;
    } catch (const UpdateError &error) {
        Log.write(QStringLiteral("Update fehlgeschlagen: ") + error.text());
        throw;
    }
}

void TApplicationUpdate::RunUpdate()
{
    const UpdateControl control = ReadControlFile();
    if (!IsNewer(control)) {
        ui::showMessage(NoUpdates);
        return;
    }
    {
        bool cancelled = false;
        TfrmProgress progress(QApplication::activeWindow());
        progress.setWindowModality(Qt::ApplicationModal);
        progress.lblText->setText(QStringLiteral("Update auf Version %1 wird heruntergeladen. Bitte warten...").arg(control.version));
        progress.btnCancel->show();
        // Cancel only sets the flag. The next progress call returns false, the fetch raises, and
        // the error leaves RunUpdate through Install.
        QObject::connect(progress.btnCancel, &QPushButton::clicked, [&cancelled] { cancelled = true; });
        qint64 total = 0;
        for (const UpdateFileEntry &file : control.files)
            total += file.size;
        progress.progBar->setRange(0, 1000);
        progress.ShowCentred();
        Install(control, ProgramFolder, [&](qint64 received) {
            // Scaled to 0..1000 in 64 bits before the cast, so 120 of 150 bytes gives 800. With
            // nothing to download the bar shows full.
            progress.progBar->setValue(total > 0 ? int(received * 1000 / total) : 1000);
            return !cancelled;
        });
    }
    if (ui::confirm(RestartQuestion))
        Restart();
}
