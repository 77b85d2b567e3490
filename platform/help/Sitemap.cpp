#include "platform/help/Sitemap.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace help {

namespace {

QString attribute(const QString &tag, const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"re(([A-Za-z]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    for (auto it = pattern.globalMatch(tag); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).compare(name, Qt::CaseInsensitive) == 0) {
            const QString value = m.captured(2) + m.captured(3) + m.captured(4);
            // Entities such as &amp; stand for their characters.
            return QTextDocumentFragment::fromHtml(value).toPlainText();
        }
    }
    return {};
}

QString decoded(const QByteArray &text)
{
    // The help compiler keeps the bytes as written: our files are UTF-8, older ones Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString result = utf8(text);
    if (!utf8.hasError())
        return result;
    QStringDecoder latin(QStringDecoder::Latin1);
    return latin(text);
}

} // namespace

std::vector<SitemapEntry> parseSitemap(const QByteArray &bytes)
{
    const QString text = decoded(bytes);
    std::vector<SitemapEntry> root;
    // The lists being filled, innermost last; a new list nests under the last entry of its parent.
    std::vector<std::vector<SitemapEntry> *> lists{&root};
    int depth = 0;
    SitemapEntry entry;
    bool inObject = false;
    static const QRegularExpression tags(QStringLiteral(R"(<\s*(/?)\s*([A-Za-z]+)([^>]*)>)"));
    for (auto it = tags.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        const QString rest = m.captured(3);
        if (name == QLatin1String("ul")) {
            // The outermost list holds the top entries; a nested one the children of the entry before it.
            if (!closing) {
                std::vector<SitemapEntry> *current = lists.back();
                lists.push_back(depth == 0 || current->empty() ? current : &current->back().children);
                ++depth;
            } else if (depth > 0) {
                lists.pop_back();
                --depth;
            }
        } else if (name == QLatin1String("object")) {
            if (!closing && attribute(rest, QStringLiteral("type")).compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0) {
                inObject = true;
                entry = {};
            } else if (closing && inObject) {
                inObject = false;
                lists.back()->push_back(std::move(entry));
            }
        } else if (name == QLatin1String("param") && inObject) {
            const QString param = attribute(rest, QStringLiteral("name"));
            const QString value = attribute(rest, QStringLiteral("value"));
            if (param.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && entry.name.isEmpty())
                entry.name = value;
            else if (param.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0)
                entry.local = value;
        }
    }
    return root;
}

} // namespace help
