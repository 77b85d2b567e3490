/*
 * Turns report objects into the look their printed items carry, and searches the prepared pages
 * for text, taking rich texts as plain text.
 */
#include "platform/report/PreparedReport.h"

#include <QStringList>

namespace report {

// Starts from ItemLook's defaults and copies frame and fill for every kind, plus only the fields
// that the object's kind has; lines, rich texts and subreports keep the defaults for everything
// else.
ItemLook lookOf(const ReportObject &o)
{
    ItemLook l;
    l.frame = o.frame;
    l.fill = o.fill;
    switch (o.kind) {
    case ReportObject::Kind::Text: {
        const auto &t = static_cast<const TextObject &>(o);
        l.font = t.font;
        l.hAlign = t.hAlign;
        l.vAlign = t.vAlign;
        l.rotation = t.rotation;
        l.wordWrap = t.wordWrap;
        l.gapX = t.gapX;
        l.gapY = t.gapY;
        break;
    }
    case ReportObject::Kind::Picture: {
        const auto &p = static_cast<const PictureObject &>(o);
        l.keepAspectRatio = p.keepAspectRatio;
        l.center = p.center;
        l.stretch = p.stretch;
        break;
    }
    case ReportObject::Kind::Shape:
        l.shape = static_cast<const ShapeObject &>(o).shape;
        l.cornerRadius = static_cast<const ShapeObject &>(o).cornerRadius;
        break;
    case ReportObject::Kind::Barcode:
        l.rotation = static_cast<const BarcodeObject &>(o).rotation;
        l.color = static_cast<const BarcodeObject &>(o).color;
        break;
    case ReportObject::Kind::Line:
    case ReportObject::Kind::RichText:
    case ReportObject::Kind::Subreport: break;
    }
    return l;
}
namespace {
// A rich text is searched by its plain text, without markup; a rich text item with no document
// falls back to its own text.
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
    // An empty search finds nothing rather than every item.
    if (text.isEmpty())
        return hits;
    // Hits are page and item indexes from 0, in page order and then item order, and matching
    // ignores case.
    for (int p = 0; p < pageCount(); ++p)
        for (int i = 0; i < int(pages[p].items.size()); ++i)
            if (itemText(pages[p].items[i]).contains(text, Qt::CaseInsensitive))
                hits.push_back({p, i});
    return hits;
}

QStringList PreparedReport::texts(int page) const
{
    QStringList out;
    // pages.at throws std::out_of_range for a page outside the report, and items with no text are
    // skipped.
    for (const auto &item : pages.at(page).items) {
        const QString t = itemText(item);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

} // namespace report
