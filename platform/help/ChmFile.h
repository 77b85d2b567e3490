#pragma once
// A compiled HTML help file (.chm) read through chmlib: its pages, pictures and style sheets by
// path, the list of what it holds, its start page, contents and index. Paths are found as the
// help viewers find them: case ignored. A file that is missing, no help file or damaged raises
// HelpError with a German message naming it; nothing in it is trusted to be well formed.

#include "platform/help/Sitemap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct chmFile;

namespace help {

class ChmFile {
public:
    // Opens the file; throws HelpError when it is missing or no readable help file.
    explicit ChmFile(const QString &path);
    ~ChmFile();
    ChmFile(const ChmFile &) = delete;
    ChmFile &operator=(const ChmFile &) = delete;

    const QString &path() const { return path_; }
    // The path as stored for a topic ("html/x.html" or "/html/x.html", any case); none when missing.
    std::optional<QString> resolve(const QString &topic) const;
    // The bytes of a stored object; throws HelpError when it is missing or cannot be read whole.
    QByteArray read(const QString &topic) const;
    // Every stored file (no folders, no compiler internals), as paths without the leading "/".
    QStringList list() const;
    // The page the file opens with (its default topic); empty when it names none.
    QString startTopic() const { return startTopic_; }
    // Contents and index; empty when the file has none or they cannot be read.
    std::vector<SitemapEntry> contents() const;
    std::vector<SitemapEntry> index() const;

private:
    void readSystemFile();
    std::vector<SitemapEntry> sitemap(const QString &file, const QString &extension) const;

    QString path_;
    chmFile *handle_ = nullptr;
    QString startTopic_;
    QString contentsFile_;
    QString indexFile_;
};

// The topic path with one leading "/", as chmlib names objects.
QString objectPath(const QString &topic);

} // namespace help
