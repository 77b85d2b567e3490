#include "platform/report/designer/DesignPainter.h"

#include "platform/report/Barcode.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/designer/LayoutEdits.h"
#include "platform/richtext/RichText.h"

#include <QAbstractTextDocumentLayout>

namespace report::designer {
namespace {

// Cached drawings by content: a long session of edits must not keep every old version.
constexpr int CacheLimit = 64;
template <class Cache> void keepSmall(Cache &cache)
{
    if (cache.size() >= CacheLimit)
        cache.clear();
}

const QColor CaptionColor(0xdd, 0xe6, 0xf0);
const QColor DataCaptionColor(0xcf, 0xe3, 0xcf);
const QColor SelectedCaptionColor(0x7a, 0xa7, 0xd8);
const QColor SelectionColor(0x1f, 0x5f, 0xbf);
const QColor GridColor(0xb8, 0xb8, 0xb8);
const QColor ColumnEdgeColor(0x8c, 0xa8, 0xd0);

const std::vector<Handle> AllHandles{Handle::TopLeft, Handle::Top,    Handle::TopRight,   Handle::Right,
                                     Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};
const std::vector<Handle> CornerHandles{Handle::TopLeft, Handle::TopRight, Handle::BottomRight, Handle::BottomLeft};

QRectF scaled(const QRectF &mm, double k) { return {mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k}; }

// Data for a bar code whose text is an expression: something every kind can encode.
QString sampleBarcodeData(const BarcodeObject &b)
{
    if (!b.text.isEmpty() && !b.text.contains(u'['))
        return b.text;
    return QStringLiteral("123456789012");
}

void paintGrid(QPainter &painter, const QRectF &area, double grid, double k)
{
    if (grid <= 0 || grid * k < 4)
        return; // a grid finer than a few pixels is only noise
    QList<QPointF> points;
    for (double y = area.top(); y <= area.bottom() + 1e-9; y += grid)
        for (double x = area.left(); x <= area.right() + 1e-9; x += grid)
            points.append(QPointF(x * k, y * k));
    painter.setPen(QPen(GridColor, 1));
    painter.drawPoints(points.constData(), int(points.size()));
}

QString captionText(const Band &band)
{
    QString text = bandKindCaption(band.kind) + QStringLiteral(": ") + band.name;
    if (!band.dataSet.isEmpty())
        text += QStringLiteral(" (%1)").arg(band.dataSet);
    else if (band.kind == BandKind::GroupHeader && !band.condition.isEmpty())
        text += QStringLiteral(" (%1)").arg(band.condition);
    return text;
}

} // namespace

QRectF handleRect(const QRectF &r, Handle handle)
{
    QPointF at;
    switch (handle) {
    case Handle::TopLeft: at = r.topLeft(); break;
    case Handle::Top: at = {r.center().x(), r.top()}; break;
    case Handle::TopRight: at = r.topRight(); break;
    case Handle::Right: at = {r.right(), r.center().y()}; break;
    case Handle::BottomRight: at = r.bottomRight(); break;
    case Handle::Bottom: at = {r.center().x(), r.bottom()}; break;
    case Handle::BottomLeft: at = r.bottomLeft(); break;
    case Handle::Left: at = {r.left(), r.center().y()}; break;
    case Handle::None: return {};
    }
    return {at.x() - HandleSize / 2, at.y() - HandleSize / 2, HandleSize, HandleSize};
}

void DesignPainter::paint(QPainter &painter, const ReportPage &page, const DesignGeometry &geometry, const DesignView &view)
{
    const double k = view.pixelsPerMm();
    const QSizeF size = geometry.pageSize();
    painter.fillRect(scaled(QRectF(QPointF(0, 0), size), k), Qt::white);
    painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1, Qt::DashLine));
    painter.drawRect(scaled(QRectF(page.marginLeft, page.marginTop, size.width() - page.marginLeft - page.marginRight,
                                   size.height() - page.marginTop - page.marginBottom),
                            k));
    if (page.columns > 1) {
        // Column edges, so that objects of data bands are placed within the first column.
        painter.setPen(QPen(ColumnEdgeColor, 1, Qt::DashLine));
        const double top = page.marginTop * k, bottom = (size.height() - page.marginBottom) * k;
        for (int c = 0; c < page.columns; ++c) {
            const double left = page.marginLeft + page.columnLeft(c);
            for (const double x : {left, left + page.columnWidthInUse()})
                painter.drawLine(QPointF(x * k, top), QPointF(x * k, bottom));
        }
    }

    QFont captionFont(QStringLiteral("DejaVu Sans"));
    captionFont.setPixelSize(std::max(8, int(CaptionHeight * k * 0.55)));
    const Selection &sel = view.selection;
    for (size_t i = 0; i < page.bands.size(); ++i) {
        const Band &band = *page.bands[i];
        const BandPlacement &place = geometry.bands()[i];
        const bool selected = sel.band == int(i) && sel.object < 0;
        const QRectF caption = scaled(place.caption, k);
        painter.fillRect(caption, selected ? SelectedCaptionColor : band.isDataBand() ? DataCaptionColor : CaptionColor);
        painter.setFont(captionFont);
        painter.setPen(selected ? Qt::white : Qt::black);
        painter.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, captionText(band));
        paintGrid(painter, place.area, view.grid, k);
        painter.setPen(QPen(selected ? SelectionColor : QColor(0xa0, 0xa0, 0xa0), selected ? 2 : 1));
        painter.drawLine(scaled(place.area, k).bottomLeft(), scaled(place.area, k).bottomRight());
    }

    // The objects at the zoom through the painter, so that their fonts grow with it.
    PreparedPage drawn;
    std::vector<std::pair<QRectF, QString>> placeholders;
    std::vector<QRectF> unframed;
    for (size_t i = 0; i < page.bands.size(); ++i)
        for (const auto &o : page.bands[i]->objects) {
            const QRectF mm = geometry.objectRect(int(i), o->geometry);
            PreparedItem item;
            if (itemFor(*o, mm, item))
                drawn.items.push_back(std::move(item));
            else
                placeholders.emplace_back(mm, placeholderText(*o));
            if (o->kind != ReportObject::Kind::Line && o->frame.lines == 0)
                unframed.push_back(mm);
        }
    painter.save();
    painter.scale(view.zoom, view.zoom);
    for (PreparedItem &item : drawn.items) {
        // An expression is longer than the value it stands for: texts stay inside their boxes.
        painter.save();
        if (item.kind == ItemKind::Text) {
            const double frame = item.look->frame.width * view.dotsPerMm / 2 + 0.5; // frames stay whole
            painter.setClipRect(scaled(item.rect.normalized(), view.dotsPerMm).adjusted(-frame, -frame, frame, frame),
                                Qt::IntersectClip);
        }
        PreparedPage one;
        one.size = size;
        one.items.push_back(std::move(item));
        paintPage(painter, one, view.dotsPerMm);
        painter.restore();
    }
    painter.restore();

    QFont placeholderFont(QStringLiteral("DejaVu Sans"));
    placeholderFont.setPixelSize(std::max(7, int(3 * k)));
    painter.setFont(placeholderFont);
    for (const auto &[mm, text] : placeholders) {
        const QRectF r = scaled(mm, k);
        painter.fillRect(r, QColor(0xf0, 0xf0, 0xf0));
        painter.setPen(QColor(0x70, 0x70, 0x70));
        painter.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    // Objects without a frame get a faint outline, so that an empty text can still be found.
    painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (const QRectF &mm : unframed)
        painter.drawRect(scaled(mm, k));

    // One selected object has handles to resize it by; a group shows its corners only, filled for
    // the first object, which the others follow.
    const std::vector<ObjectRef> selected = sel.objects();
    for (ObjectRef ref : selected) {
        if (ref.band >= int(page.bands.size()) || ref.object >= int(page.bands[size_t(ref.band)]->objects.size()))
            continue;
        // A line keeps its direction: its handles sit on its start and end points.
        const QRectF r = scaled(geometry.objectRect(ref.band, page.bands[size_t(ref.band)]->objects[size_t(ref.object)]->geometry), k);
        const bool lead = ref == selected.front();
        painter.setPen(QPen(SelectionColor, 1));
        painter.setBrush(lead ? SelectionColor : QColor(Qt::white));
        for (Handle h : selected.size() == 1 ? AllHandles : CornerHandles)
            painter.drawRect(handleRect(r, h));
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(SelectionColor, 1, Qt::DashLine));
    for (const QRectF &outline : view.outlines)
        painter.drawRect(scaled(outline, k).normalized());
}

bool DesignPainter::itemFor(const ReportObject &o, const QRectF &mm, PreparedItem &item)
{
    item.rect = mm;
    const ItemLook look = lookOf(o);
    switch (o.kind) {
    case ReportObject::Kind::Text: {
        const auto &t = static_cast<const TextObject &>(o);
        item.kind = ItemKind::Text;
        item.text = t.text;
        break;
    }
    case ReportObject::Kind::Picture: {
        const auto &p = static_cast<const PictureObject &>(o);
        if (!p.dataField.isEmpty() || p.embedded.isEmpty())
            return false;
        item.kind = ItemKind::Picture;
        item.image = picture(p.embedded);
        if (item.image->isNull())
            return false;
        break;
    }
    case ReportObject::Kind::Line: item.kind = ItemKind::Line; break;
    case ReportObject::Kind::Shape: item.kind = ItemKind::Shape; break;
    case ReportObject::Kind::Barcode: {
        const auto &b = static_cast<const BarcodeObject &>(o);
        item.barcode = barcode(b);
        if (!item.barcode)
            return false;
        item.kind = ItemKind::Barcode;
        break;
    }
    case ReportObject::Kind::RichText: {
        const auto &r = static_cast<const RichTextObject &>(o);
        if (!r.dataField.isEmpty() || r.rtf.isEmpty())
            return false;
        item.kind = ItemKind::RichText;
        item.document = document(r);
        break;
    }
    case ReportObject::Kind::Subreport: return false;
    }
    item.look = std::make_shared<const ItemLook>(look);
    return true;
}

QString DesignPainter::placeholderText(const ReportObject &o) const
{
    switch (o.kind) {
    case ReportObject::Kind::Picture: {
        const auto &p = static_cast<const PictureObject &>(o);
        return p.dataField.isEmpty() ? QStringLiteral("Bild") : QStringLiteral("Bild\n%1.\"%2\"").arg(p.dataSet, p.dataField);
    }
    case ReportObject::Kind::RichText: {
        const auto &r = static_cast<const RichTextObject &>(o);
        return r.dataField.isEmpty() ? QStringLiteral("Formatierter Text")
                                     : QStringLiteral("Formatierter Text\n%1.\"%2\"").arg(r.dataSet, r.dataField);
    }
    case ReportObject::Kind::Barcode: {
        const auto &b = static_cast<const BarcodeObject &>(o);
        return QStringLiteral("Strichcode %1\n%2").arg(b.symbology, barcodeErrors_.value(b.symbology + u'\n' + sampleBarcodeData(b)));
    }
    case ReportObject::Kind::Subreport:
        return QStringLiteral("Unterbericht\n%1").arg(static_cast<const SubreportObject &>(o).page);
    default: return objectKindCaption(o.kind);
    }
}

std::shared_ptr<const QImage> DesignPainter::picture(const QByteArray &bytes)
{
    if (!pictures_.contains(bytes))
        keepSmall(pictures_);
    auto &cached = pictures_[bytes];
    if (!cached)
        cached = std::make_shared<const QImage>(QImage::fromData(bytes));
    return cached;
}

std::shared_ptr<const BarcodeSymbol> DesignPainter::barcode(const BarcodeObject &b)
{
    const QString data = sampleBarcodeData(b);
    const QString key = b.symbology + u'\n' + data;
    if (barcodeErrors_.contains(key))
        return nullptr; // the placeholder shows the reason
    const QString cacheKey = key + (b.showText ? u'1' : u'0');
    if (!barcodes_.contains(cacheKey))
        keepSmall(barcodes_);
    auto &cached = barcodes_[cacheKey];
    if (!cached) {
        try {
            cached = makeBarcode(b.symbology, data, b.showText);
        } catch (const ReportError &e) {
            barcodes_.remove(cacheKey);
            keepSmall(barcodeErrors_);
            barcodeErrors_.insert(key, QString::fromUtf8(e.what()));
            return nullptr;
        }
    }
    return cached;
}

std::shared_ptr<const QTextDocument> DesignPainter::document(const RichTextObject &r)
{
    const QString key = QString::number(r.geometry.width()) + u'\n' + r.rtf;
    if (!documents_.contains(key))
        keepSmall(documents_);
    auto &cached = documents_[key];
    if (!cached) {
        auto doc = std::make_shared<QTextDocument>();
        doc->documentLayout()->setPaintDevice(&referenceDevice());
        doc->setDocumentMargin(0);
        richtext::loadDocument(*doc, r.rtf.toLatin1());
        doc->setTextWidth(mmToReference(r.geometry.width()));
        cached = std::move(doc);
    }
    return cached;
}

} // namespace report::designer
