#pragma once
// The update control file on the server, in the INI format of the settings file:
//
//   [Update]  Version=1.0.1.0, optional Date=dd/mm/yyyy and Time=hh:nn
//   [File1] … [FileN]  Name= (target, relative to the program folder), URL= (relative to the
//                      control file), Size= (bytes), SHA256= (64 hex digits)
//
// Reading it checks everything an installation relies on, so that a bad file refuses the whole
// update before anything is downloaded.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QUrl>

struct UpdateFileEntry {
    QString name; // relative, with "/" between folders
    QUrl url;     // absolute, allowed by the address rules
    qint64 size = 0;
    QByteArray sha256; // 32 bytes
};

struct UpdateControl {
    QString version;
    QDate date; // null when not given
    QTime time; // null when not given
    QList<UpdateFileEntry> files;
};

// Raises UpdateError saying what is wrong with the file read from address.
UpdateControl parseUpdateControl(const QByteArray &text, const QUrl &address);

// Compares dotted versions part by part as numbers, missing parts counting as 0:
// negative, 0 or positive as a is older than, the same as or newer than b.
int compareVersions(const QString &a, const QString &b);
bool isVersion(const QString &text);

// The version of this program, in four parts.
QString programVersion();
