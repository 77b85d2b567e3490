#pragma once
// The application update: reads the control file on the update server, tells whether it announces
// a newer version, and installs it — downloads into a private folder beside the program, checks
// every file's size and SHA-256, then replaces all files or none. Nothing downloaded is run.

#include "core/ApplicationUpdater.h"
#include "main/UpdateControlFile.h"
#include "main/UpdateFetch.h"
#include "main/UpdateLog.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class TApplicationUpdate : public ApplicationUpdater {
public:
    // server: the update server's address; empty means there is no update.
    explicit TApplicationUpdate(const QString &server = DefaultURL());
    ~TApplicationUpdate();
    TApplicationUpdate(const TApplicationUpdate &) = delete;
    TApplicationUpdate &operator=(const TApplicationUpdate &) = delete;

    // The address built into the program (empty unless the build sets one).
    static QString DefaultURL();
    static inline const QByteArray Agent = QByteArrayLiteral("TWebUpdate");
    static inline const QString NoUpdates = QStringLiteral("Zur Zeit sind keine Updates vorhanden.");
    static inline const QString UpdateQuestion =
        QStringLiteral("Es steht ein Update zur Verfügung. Soll dieses jetzt heruntergeladen und installiert werden?");
    static inline const QString RestartQuestion =
        QStringLiteral("Das Update wurde installiert. Soll Stufarium jetzt neu gestartet werden?");

    bool Enabled() const { return !URL.isEmpty(); }

    // Whether the control file announces a newer version. A failure raises UpdateError: a failed
    // check is no "no update".
    bool CheckForUpdate();
    // Installs the announced version into the program folder with progress, then asks whether to
    // restart. Failures raise UpdateError after everything is as before.
    void RunUpdate() override;

    UpdateControl ReadControlFile();
    bool IsNewer(const UpdateControl &control) const;
    // Downloads, checks and installs control's files into folder; returns the names replaced.
    QStringList Install(const UpdateControl &control, const QString &folder, const UpdateFetch::Progress &progress = {});

    QString URL;
    QString InstalledVersion = programVersion();
    QString ProgramFolder;
    UpdateLog Log{UpdateLog::defaultPath()};
    std::chrono::milliseconds NoDataTimeout{30000};
    // Starts the installed program with the same arguments and ends this one.
    std::function<void()> Restart;

private:
    UpdateFetch fetcher() { return UpdateFetch(network_, Agent, NoDataTimeout); }
    void download(const UpdateFileEntry &file, const QString &path, const UpdateFetch::Progress &progress);

    QNetworkAccessManager network_;
};

// The one update module of the program.
extern TApplicationUpdate *ApplicationUpdate;
