#include "platform/help/ChmFile.h"
#include "platform/help/HelpError.h"

#include <QFileInfo>
#include <chm_lib.h>
#include <cstring>

namespace help {

namespace {

QString damaged(const QString &path)
{
    return QStringLiteral("Die Hilfedatei „%1“ ist beschädigt oder keine Hilfedatei.").arg(path);
}

// Objects of the help compiler itself ("#SYSTEM", "$WWKeywordLinks/…", "::DataSpace/…").
bool isInternal(const char *path)
{
    return path[0] != '/' || path[1] == '#' || path[1] == '$';
}

} // namespace

QString objectPath(const QString &topic)
{
    QString p = topic.trimmed();
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return QLatin1Char('/') + p;
}

ChmFile::ChmFile(const QString &path) : path_(path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw HelpError(QStringLiteral("Die Hilfedatei „%1“ wurde nicht gefunden.").arg(path));
    handle_ = chm_open(QFile::encodeName(path).constData());
    if (!handle_)
        throw HelpError(damaged(path));
    try {
        readSystemFile();
    } catch (...) {
        chm_close(handle_);
        throw;
    }
}

ChmFile::~ChmFile()
{
    if (handle_)
        chm_close(handle_);
}

std::optional<QString> ChmFile::resolve(const QString &topic) const
{
    const QByteArray wanted = objectPath(topic).toUtf8();
    if (wanted.size() >= CHM_MAX_PATHLEN)
        return std::nullopt;
    chmUnitInfo unit{};
    if (chm_resolve_object(handle_, wanted.constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // Folders are stored as objects too, but hold nothing to show.
    const QString found = QString::fromUtf8(unit.path);
    if (found.endsWith(QLatin1Char('/')))
        return std::nullopt;
    return found.mid(1);
}

QByteArray ChmFile::read(const QString &topic) const
{
    const QByteArray wanted = objectPath(topic).toUtf8();
    chmUnitInfo unit{};
    if (wanted.size() >= CHM_MAX_PATHLEN || chm_resolve_object(handle_, wanted.constData(), &unit) != CHM_RESOLVE_SUCCESS)
        throw HelpError(QStringLiteral("Die Seite „%1“ ist in der Hilfedatei „%2“ nicht enthalten.").arg(topic, path_));
    // A damaged directory may claim any length; no page of a help file comes near this.
    constexpr LONGUINT64 kLargest = 256u * 1024u * 1024u;
    if (unit.length > kLargest || unit.length > static_cast<LONGUINT64>(QFileInfo(path_).size()) * 64u)
        throw HelpError(damaged(path_));
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    if (unit.length > 0) {
        const LONGINT64 got = chm_retrieve_object(handle_, &unit, reinterpret_cast<unsigned char *>(bytes.data()), 0,
                                                  static_cast<LONGINT64>(unit.length));
        if (got != static_cast<LONGINT64>(unit.length))
            throw HelpError(damaged(path_));
    }
    return bytes;
}

QStringList ChmFile::list() const
{
    QStringList paths;
    chm_enumerate(
        handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile *, chmUnitInfo *unit, void *context) -> int {
            if (!isInternal(unit->path))
                static_cast<QStringList *>(context)->append(QString::fromUtf8(unit->path + 1));
            return CHM_ENUMERATOR_CONTINUE;
        },
        &paths);
    return paths;
}

void ChmFile::readSystemFile()
{
    // "#SYSTEM": a version number, then records of a 16-bit code, a 16-bit length and the data.
    // Code 0 names the contents file, 1 the index, 2 the start page. Every help compiler writes
    // it; a file where it cannot be read is damaged.
    QByteArray system;
    try {
        system = read(QStringLiteral("#SYSTEM"));
    } catch (const HelpError &) {
        throw HelpError(damaged(path_));
    }
    const auto word = [&](qsizetype at) {
        return static_cast<unsigned>(static_cast<unsigned char>(system[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(system[at + 1])) << 8;
    };
    for (qsizetype at = 4; at + 4 <= system.size();) {
        const unsigned code = word(at);
        const qsizetype length = word(at + 2);
        at += 4;
        if (at + length > system.size())
            break;
        const QByteArray data = system.mid(at, length);
        const QString text = QString::fromUtf8(data.left(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));
        if (code == 0)
            contentsFile_ = text;
        else if (code == 1)
            indexFile_ = text;
        else if (code == 2)
            startTopic_ = text;
        at += length;
    }
}

std::vector<SitemapEntry> ChmFile::sitemap(const QString &file, const QString &extension) const
{
    QString name = file;
    if (name.isEmpty() || !resolve(name)) {
        // Older compilers do not record it: the first such file at the top of the help file.
        name.clear();
        for (const QString &path : list())
            if (!path.contains(QLatin1Char('/')) && path.endsWith(extension, Qt::CaseInsensitive)) {
                name = path;
                break;
            }
    }
    if (name.isEmpty())
        return {};
    try {
        return parseSitemap(read(name));
    } catch (const HelpError &) {
        return {};
    }
}

std::vector<SitemapEntry> ChmFile::contents() const
{
    return sitemap(contentsFile_, QStringLiteral(".hhc"));
}

std::vector<SitemapEntry> ChmFile::index() const
{
    return sitemap(indexFile_, QStringLiteral(".hhk"));
}

} // namespace help
