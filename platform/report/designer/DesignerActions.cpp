#include "platform/report/designer/DesignerActions.h"

#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportError.h"
#include "platform/report/designer/LayoutEdits.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace report::designer {
namespace {

ReportPage &pageOf(Report &r, const Selection &s) { return *r.pages[size_t(s.page)]; }
Band &bandOf(Report &r, const Selection &s) { return *pageOf(r, s).bands[size_t(s.band)]; }
ReportObject &objectOf(Report &r, const Selection &s) { return *bandOf(r, s).objects[size_t(s.object)]; }

QPointF snapped(QPointF at, double grid)
{
    return {std::max(0.0, snapToGrid(at.x(), grid)), std::max(0.0, snapToGrid(at.y(), grid))};
}

double stepped(double value, int direction, double step, bool toGrid)
{
    return toGrid ? nextGridLine(value, step, direction) : value + direction * step;
}

} // namespace

void addPage(DesignerDocument &doc)
{
    doc.change(QStringLiteral("Seite einfügen"), [](Report &r, Selection &s) {
        auto page = std::make_unique<ReportPage>();
        page->name = uniqueName(r, QStringLiteral("Page"));
        r.pages.push_back(std::move(page));
        s = Selection{int(r.pages.size()) - 1, -1, -1};
    });
}

bool deletePage(DesignerDocument &doc, int page)
{
    if (doc.report().pages.size() < 2 || page < 0 || page >= int(doc.report().pages.size()))
        return false;
    doc.change(QStringLiteral("Seite löschen"), [page](Report &r, Selection &s) {
        r.pages.erase(r.pages.begin() + page);
        s = Selection{std::min(page, int(r.pages.size()) - 1), -1, -1};
    });
    return true;
}

void addBand(DesignerDocument &doc, BandKind kind)
{
    doc.change(QStringLiteral("%1 einfügen").arg(bandKindCaption(kind)), [kind](Report &r, Selection &s) {
        ReportPage &page = pageOf(r, s);
        const int at = bandInsertPosition(page, kind, s.band);
        page.bands.insert(page.bands.begin() + at, makeBand(r, kind));
        s.band = at;
        s.object = -1;
    });
}

void addObject(DesignerDocument &doc, ReportObject::Kind kind, int band, QPointF at, double grid)
{
    doc.change(QStringLiteral("%1 einfügen").arg(objectKindCaption(kind)), [=](Report &r, Selection &s) {
        s.band = band;
        Band &target = bandOf(r, s);
        target.objects.push_back(makeObject(r, kind, snapped(at, grid)));
        s.object = int(target.objects.size()) - 1;
    });
}

void addFieldText(DesignerDocument &doc, const QString &binding, const QString &field, int band, QPointF at, double grid)
{
    doc.change(QStringLiteral("Feld einfügen"), [=](Report &r, Selection &s) {
        s.band = band;
        Band &target = bandOf(r, s);
        target.objects.push_back(makeFieldText(r, binding, field, snapped(at, grid)));
        s.object = int(target.objects.size()) - 1;
    });
}

void deleteSelection(DesignerDocument &doc)
{
    const Selection sel = doc.selection();
    if (sel.band < 0)
        return;
    doc.change(QStringLiteral("Löschen"), [sel](Report &r, Selection &s) {
        if (sel.object >= 0) {
            auto &objects = bandOf(r, sel).objects;
            objects.erase(objects.begin() + sel.object);
            s.object = -1;
        } else {
            auto &bands = pageOf(r, sel).bands;
            bands.erase(bands.begin() + sel.band);
            s.band = -1;
        }
    });
}

void nudgeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid)
{
    const Selection sel = doc.selection();
    if (sel.band < 0)
        return;
    if (sel.object < 0) {
        if (dy != 0)
            moveBand(doc, sel.band, sel.band + dy);
        return;
    }
    doc.change(QStringLiteral("Verschieben"), [=](Report &r, Selection &s) {
        QRectF &g = objectOf(r, s).geometry;
        if (dx != 0)
            g.moveLeft(std::max(0.0, stepped(g.left(), dx, step, toGrid)));
        if (dy != 0)
            g.moveTop(std::max(0.0, stepped(g.top(), dy, step, toGrid)));
    });
}

void resizeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid)
{
    const Selection sel = doc.selection();
    if (sel.band < 0)
        return;
    if (sel.object < 0) {
        if (dy != 0)
            setBandHeight(doc, sel.band, stepped(doc.selectedBand()->height, dy, step, toGrid));
        return;
    }
    doc.change(QStringLiteral("Grösse ändern"), [=](Report &r, Selection &s) {
        QRectF &g = objectOf(r, s).geometry;
        // The right or lower edge moves; a box never turns inside out.
        if (dx != 0)
            g.setRight(std::max(g.left(), stepped(g.right(), dx, step, toGrid)));
        if (dy != 0)
            g.setBottom(std::max(g.top(), stepped(g.bottom(), dy, step, toGrid)));
    });
}

void selectNext(DesignerDocument &doc, int direction)
{
    const ReportPage &page = *doc.currentPage();
    std::vector<Selection> order;
    const int pageIndex = doc.selection().page;
    for (int b = 0; b < int(page.bands.size()); ++b) {
        order.push_back({pageIndex, b, -1});
        for (int o = 0; o < int(page.bands[size_t(b)]->objects.size()); ++o)
            order.push_back({pageIndex, b, o});
    }
    if (order.empty())
        return;
    const auto current = std::find(order.begin(), order.end(), doc.selection());
    const int count = int(order.size());
    const int at = current == order.end() ? (direction > 0 ? -1 : count) : int(current - order.begin());
    doc.select(order[size_t(((at + direction) % count + count) % count)]);
}

QByteArray copyObject(const DesignerDocument &doc)
{
    const Selection s = doc.selection();
    if (s.object < 0)
        return {};
    std::unique_ptr<Report> copy = doc.report().clone();
    auto &objects = copy->pages[size_t(s.page)]->bands[size_t(s.band)]->objects;
    std::unique_ptr<ReportObject> object = std::move(objects[size_t(s.object)]);
    Report holder;
    holder.pages.push_back(std::make_unique<ReportPage>());
    holder.pages.back()->bands.push_back(std::make_unique<Band>());
    holder.pages.back()->bands.back()->objects.push_back(std::move(object));
    return saveLayout(holder);
}

bool pasteObject(DesignerDocument &doc, const QByteArray &bytes, double offset)
{
    if (doc.selection().band < 0 || bytes.isEmpty())
        return false;
    std::unique_ptr<Report> holder;
    try {
        holder = loadLayout(bytes);
    } catch (const ReportError &) {
        return false; // not something this designer copied
    }
    if (holder->pages.empty() || holder->pages.front()->bands.empty() || holder->pages.front()->bands.front()->objects.empty())
        return false;
    auto pasted = std::make_shared<std::unique_ptr<ReportObject>>(std::move(holder->pages.front()->bands.front()->objects.front()));
    doc.change(QStringLiteral("Einfügen"), [pasted, offset](Report &r, Selection &s) {
        // The edit runs once; undo and redo restore the layouts before and after it.
        std::unique_ptr<ReportObject> object = std::move(*pasted);
        if (r.page(object->name) || r.band(object->name) || r.object(object->name))
            object->name = uniqueName(r, objectKindName(object->kind));
        object->geometry.translate(offset, offset);
        auto &objects = bandOf(r, s).objects;
        objects.push_back(std::move(object));
        s.object = int(objects.size()) - 1;
    });
    return true;
}

void placeObject(DesignerDocument &doc, int band, const QRectF &geometry)
{
    const Selection sel = doc.selection();
    if (sel.object < 0)
        return;
    doc.change(QStringLiteral("Verschieben"), [=](Report &r, Selection &s) {
        auto &from = bandOf(r, sel).objects;
        if (band == sel.band) {
            from[size_t(sel.object)]->geometry = geometry;
            return;
        }
        std::unique_ptr<ReportObject> moved = std::move(from[size_t(sel.object)]);
        from.erase(from.begin() + sel.object);
        moved->geometry = geometry;
        auto &to = pageOf(r, sel).bands[size_t(band)]->objects;
        to.push_back(std::move(moved));
        s.band = band;
        s.object = int(to.size()) - 1;
    });
}

void setBandHeight(DesignerDocument &doc, int band, double height)
{
    doc.change(QStringLiteral("Bandhöhe ändern"), [=](Report &r, Selection &s) {
        pageOf(r, s).bands[size_t(band)]->height = std::max(0.0, height);
    });
}

void moveBand(DesignerDocument &doc, int from, int to)
{
    const int count = int(doc.currentPage()->bands.size());
    to = std::clamp(to, 0, count - 1);
    if (from == to || from < 0 || from >= count)
        return;
    doc.change(QStringLiteral("Band verschieben"), [=](Report &r, Selection &s) {
        auto &bands = pageOf(r, s).bands;
        std::unique_ptr<Band> moved = std::move(bands[size_t(from)]);
        bands.erase(bands.begin() + from);
        bands.insert(bands.begin() + to, std::move(moved));
        s.band = to;
        s.object = -1;
    });
}

} // namespace report::designer
