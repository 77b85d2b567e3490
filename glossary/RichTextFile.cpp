/*
 * Gives the glossary editor's dialogs their filter and start folder, and reads and writes whole
 * files as bytes. Each failure throws a runtime_error whose German text gives the native path, the
 * verb and Qt's error string.
 */
#include "glossary/RichTextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace richtextfile {

namespace {
[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    throw std::runtime_error(
        QStringLiteral("Die Datei „%1“ konnte nicht %2 werden:\n%3").arg(QDir::toNativeSeparators(path), what, reason).toStdString());
}
}

QString filter()
{
    // Both spellings of the extensions, since file names are case-sensitive here.
    return QStringLiteral("Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)");
}

QString startFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("gelesen"), path, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll still returns what it got after a read error, so the device's error state decides
    // instead.
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("gelesen"), path, file.errorString());
    return bytes;
}

void write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // a short write or a failed commit throws, and no commit happens for the first two.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("geschrieben"), path, file.errorString());
}

} // namespace richtextfile
