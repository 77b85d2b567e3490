/*
 * Appends one timestamped line per call to the update log, creating its folder when needed and
 * silently dropping the line when the file cannot be opened.
 */
#include "main/UpdateLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString UpdateLog::defaultPath()
{
    // The same for the program and the command line.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Stufarium/WUPDATE.LOG"));
}

void UpdateLog::write(const QString &step) const
{
    // mkpath also succeeds when the folder already exists, so it runs before every write.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write((QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QLatin1Char(' ') + step
                + QLatin1Char('\n'))
                   .toUtf8());
}
