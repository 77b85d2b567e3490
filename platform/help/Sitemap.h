#pragma once
// The contents (.hhc) and index (.hhk) of a compiled help file: nested lists of entries, each an
// OBJECT of type "text/sitemap" with the params "Name" and "Local".

#include <QByteArray>
#include <QString>
#include <vector>

namespace help {

struct SitemapEntry {
    QString name;
    QString local;  // path of the page inside the help file; empty for a heading without a page
    std::vector<SitemapEntry> children;
};

// Reads the entries of a sitemap file; what is not a sitemap entry is skipped.
std::vector<SitemapEntry> parseSitemap(const QByteArray &text);

} // namespace help
