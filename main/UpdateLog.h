#pragma once
// The update's own log "WUPDATE.LOG": one dated line per step, appended. A log that cannot be
// written never stops an update.

#include <QString>

class UpdateLog {
public:
    explicit UpdateLog(QString path) : path_(std::move(path)) {}
    // "WUPDATE.LOG" in the user's data folder (~/.local/share/Stufarium).
    static QString defaultPath();

    void write(const QString &step) const;
    const QString &path() const { return path_; }

private:
    QString path_;
};
