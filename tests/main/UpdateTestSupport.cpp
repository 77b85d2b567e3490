/*
 * Helpers for the update tests. controlFile writes a control text with an [Update] section and one
 * numbered [FileN] section per Payload. Each section announces a size and a SHA-256 that default
 * to the true values of the payload's bytes, so a test can announce wrong ones on purpose.
 * snapshot reads a folder tree into a map keyed by relative path, and nextVersion steps past
 * programVersion().
 */
#include "tests/main/UpdateTestSupport.h"

#include "main/UpdateControlFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace updatetest {

QByteArray controlFile(const QString &version, const QList<Payload> &files)
{
    // Lines end in CRLF. Date and time are fixed, so the same input always gives the same text.
    QByteArray text = "[Update]\r\nVersion=" + version.toUtf8() + "\r\nDate=13/12/2026\r\nTime=08:15\r\n";
    int number = 0;
    for (const Payload &file : files) {
        const qint64 size = file.size >= 0 ? file.size : file.bytes.size();
        const QByteArray hash = file.sha256.isEmpty()
                                    ? QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256).toHex()
                                    : file.sha256;
        // Numbering starts at 1, so the first payload becomes [File1].
        text += "\r\n[File" + QByteArray::number(++number) + "]\r\nName=" + file.name.toUtf8() + "\r\nURL="
                + file.url.toUtf8() + "\r\nSize=" + QByteArray::number(size) + "\r\nSHA256=" + hash + "\r\n";
    }
    return text;
}

QMap<QString, Entry> snapshot(const QString &path)
{
    QMap<QString, Entry> entries;
    // Hidden and system entries are included and "." and ".." are skipped, so any leftover file
    // shows up in a comparison.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QFileInfo info(file);
        Entry entry;
        entry.permissions = info.permissions();
        entry.folder = info.isDir();
        if (!entry.folder) {
            QFile f(file);
            // A file that cannot be opened keeps empty bytes instead of failing the snapshot.
            if (f.open(QIODevice::ReadOnly))
                entry.bytes = f.readAll();
        }
        // Keys are relative, such as "sub/a.txt", so snapshots of two different roots can be
        // compared directly.
        entries.insert(QDir(path).relativeFilePath(file), entry);
    }
    return entries;
}

QString nextVersion()
{
    QStringList parts = programVersion().split(u'.');
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    parts.last() = QString::number(parts.last().toInt() + 1);
    return parts.join(u'.');
}

} // namespace updatetest
