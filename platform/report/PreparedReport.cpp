#include "platform/report/PreparedReport.h"

#include <QStringList>

namespace report {
namespace {
QString itemText(const PreparedItem &item)
{
    if (item.kind == ItemKind::RichText && item.document)
        return item.document->toPlainText();
    return item.text;
}
} // namespace

std::vector<TextHit> PreparedReport::find(const QString &text) const
{
    std::vector<TextHit> hits;
    if (text.isEmpty())
        return hits;
    for (int p = 0; p < pageCount(); ++p)
        for (int i = 0; i < int(pages[p].items.size()); ++i)
            if (itemText(pages[p].items[i]).contains(text, Qt::CaseInsensitive))
                hits.push_back({p, i});
    return hits;
}

QStringList PreparedReport::texts(int page) const
{
    QStringList out;
    for (const auto &item : pages.at(page).items) {
        const QString t = itemText(item);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace report
