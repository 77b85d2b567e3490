/*
 * Creates a uniquely named staging folder inside the program folder, names the numbered download
 * and backup files in it, and checks a download against its control-file entry.
 */
#include "main/UpdateStaging.h"

#include "main/UpdateError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

UpdateStaging::UpdateStaging(const QString &programFolder)
    : dir_(QDir(programFolder).filePath(QStringLiteral(".stufarium-update-XXXXXX")))
{
    // The folder check comes first, so a missing program folder gets the same message. The
    // temporary folder's own error text is appended only when it has one.
    if (!QFileInfo(programFolder).isDir() || !dir_.isValid())
        throw UpdateError(QStringLiteral("Der Programmordner „%1“ kann nicht beschrieben werden%2. Es wurde nichts geändert.")
                              .arg(QDir::toNativeSeparators(programFolder),
                                   dir_.errorString().isEmpty() ? QString() : QStringLiteral(": ") + dir_.errorString()));
}

QString UpdateStaging::downloadPath(int index) const
{
    // Names count from one: index 0 gives download1.
    return dir_.filePath(QStringLiteral("download%1").arg(index + 1));
}

QString UpdateStaging::backupPath(int index) const
{
    return dir_.filePath(QStringLiteral("previous%1").arg(index + 1));
}

void UpdateStaging::verify(const QString &path, const UpdateFileEntry &entry)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UpdateError(QStringLiteral("Die heruntergeladene Datei „%1“ kann nicht gelesen werden: %2")
                              .arg(entry.name, file.errorString()));
    // The size is compared first, so a file of the wrong length is rejected without being hashed.
    if (file.size() != entry.size)
        throw UpdateError(QStringLiteral("Die heruntergeladene Datei „%1“ ist %2 Bytes gross statt %3 Bytes. Es wurde "
                                         "nichts installiert.")
                              .arg(entry.name)
                              .arg(file.size())
                              .arg(entry.size));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the rest of the file and returns false on a read error. result() gives the raw
    // 32-byte digest, and that is what gets compared.
    if (!hash.addData(&file) || hash.result() != entry.sha256)
        throw UpdateError(QStringLiteral("Die heruntergeladene Datei „%1“ stimmt nicht mit ihrer Prüfsumme überein "
                                         "(beschädigt oder verändert). Es wurde nichts installiert.")
                              .arg(entry.name));
}
