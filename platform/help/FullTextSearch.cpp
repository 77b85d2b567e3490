/*
 * Searches the help file's pages for a set of words. The first find() reads every page once into
 * pages_, with its title and text lower-cased. Each later call matches against that cache and
 * sorts the hits by title.
 */
#include "platform/help/FullTextSearch.h"

#include "platform/help/ChmFile.h"
#include "platform/help/HelpError.h"
#include "platform/help/PageText.h"

#include <QRegularExpression>
#include <algorithm>

namespace help {

std::vector<SearchHit> FullTextSearch::find(const QString &words)
{
    // read_ is set before the pages are read, so a page that throws is skipped for good and never
    // tried again.
    if (!read_) {
        read_ = true;
        for (const QString &path : file_.list()) {
            if (!isPage(path))
                continue;
            try {
                const QByteArray html = file_.read(path);
                QString title = pageTitle(html);
                if (title.isEmpty())
                    title = path;
                pages_.push_back({path, title, (title + QLatin1Char('\n') + pageText(html)).toLower()});
            } catch (const HelpError &) {
                // A page that cannot be read is not found; the viewer says so when it is opened.
            }
        }
    }
    // The query is split on whitespace, so "Foo  bar" gives "foo" and "bar"; each must occur
    // somewhere in the page text as a substring, not as a whole word.
    const QStringList wanted = words.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    std::vector<SearchHit> hits;
    if (wanted.isEmpty())
        return hits;
    for (const Page &page : pages_)
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString &w) { return page.text.contains(w); }))
            hits.push_back({page.path, page.title});
    std::sort(hits.begin(), hits.end(), [](const SearchHit &a, const SearchHit &b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return hits;
}

} // namespace help
