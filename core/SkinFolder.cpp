#include "core/SkinFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace skins {

QStringList list(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool isUsableName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    auto upper = [](QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

namespace {
void copyFolder(const QDir &source, const QDir &target)
{
    // An unreadable folder would otherwise give a copy that silently lacks its content.
    if (!source.isReadable())
        throw std::runtime_error(QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden.").arg(source.path()).toStdString());
    for (const QFileInfo &entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString destination = target.filePath(entry.fileName());
        if (entry.isDir()) {
            if (!target.mkdir(entry.fileName()))
                throw std::runtime_error(QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(destination).toStdString());
            copyFolder(QDir(entry.filePath()), QDir(destination));
        } else {
            QFile file(entry.filePath());
            if (!file.copy(destination))
                throw std::runtime_error(
                    QStringLiteral("Die Datei „%1“ kann nicht kopiert werden: %2").arg(entry.fileName(), file.errorString()).toStdString());
        }
    }
}
}

void copy(const QString &folder, const QString &from, const QString &to)
{
    const QDir skins(folder);
    const QDir source(skins.filePath(from));
    if (!source.exists())
        throw std::runtime_error(QStringLiteral("Der Skin „%1“ ist nicht vorhanden.").arg(from).toStdString());
    if (!skins.mkdir(to))
        throw std::runtime_error(
            QStringLiteral("Der Skin „%1“ kann nicht angelegt werden: Der Ordner ist nicht beschreibbar oder der Name ist belegt.")
                .arg(to)
                .toStdString());
    try {
        copyFolder(source, QDir(skins.filePath(to)));
    } catch (const std::runtime_error &e) {
        QDir(skins.filePath(to)).removeRecursively();
        throw std::runtime_error(QStringLiteral("Der Skin konnte nicht kopiert werden.\n").toStdString() + e.what());
    }
}

bool remove(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo(path).isDir())
        return false;
    if (QFile::moveToTrash(path))
        return true;
    // No recycle bin here (or on another disk that has none): the folder is deleted.
    return QDir(path).removeRecursively();
}

} // namespace skins
