#pragma once
// What a page of the manual says, without its markup: its title, its text, and the addresses it
// refers to (links, pictures, style sheets).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace help {

// The text of the <title>; empty when it has none.
QString pageTitle(const QByteArray &html);
// The page as plain text, paragraphs on lines of their own.
QString pageText(const QByteArray &html);
// The href and src values of the page, as written.
QStringList pageReferences(const QByteArray &html);
// Whether a page is an HTML page, by its name.
bool isPage(const QString &path);
// The path a reference of the page at pagePath names inside the help file (folders resolved, the
// fragment dropped); empty for addresses outside it (web, mail) and for fragments alone.
QString referencedPath(const QString &pagePath, const QString &reference);

} // namespace help
