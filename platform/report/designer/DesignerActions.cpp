/*
 * Carries out the designer's edits on a DesignerDocument. Most functions wrap their work in a
 * lambda and hand it to doc.change(), which applies it to the report and the working selection as
 * one undoable step. toggleObject, selectAllObjects, selectObjects and selectNext only call
 * doc.select(), so they leave no undo step. Edits that take objects out of bands work on object
 * pointers from selectedObjects and rebuild indices afterwards, because removing an object shifts
 * the indices of the objects after it. plannedMove only computes placements, and moveSelection
 * applies them inside a change.
 */
#include "platform/report/designer/DesignerActions.h"

#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportError.h"
#include "platform/report/designer/DesignGeometry.h"
#include "platform/report/designer/LayoutEdits.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace report::designer {
namespace {

// Neither helper checks bounds, so the selection passed in must name an existing page and, for
// bandOf, an existing band of it.
ReportPage &pageOf(Report &r, const Selection &s) { return *r.pages[size_t(s.page)]; }
Band &bandOf(Report &r, const Selection &s) { return *pageOf(r, s).bands[size_t(s.band)]; }

// Each coordinate is snapped first and then clamped at 0, so a new object never starts left of or
// above its band; for example, a negative x becomes 0.
QPointF snapped(QPointF at, double grid)
{
    return {std::max(0.0, snapToGrid(at.x(), grid)), std::max(0.0, snapToGrid(at.y(), grid))};
}

// Without a grid this is plain arithmetic: value 12, direction -1 and step 1 give 11. With a grid,
// step is passed to nextGridLine as the spacing.
double stepped(double value, int direction, double step, bool toGrid)
{
    return toGrid ? nextGridLine(value, step, direction) : value + direction * step;
}

// Edits that take objects out of their bands find them again by address, not by their old places.
std::unique_ptr<ReportObject> takeObject(ReportPage &page, const ReportObject *object)
{
    // Every band of the page is searched, so the object may be in any of them. Ownership passes to
    // the caller. If the caller drops the result, the object is destroyed.
    for (auto &band : page.bands)
        for (auto it = band->objects.begin(); it != band->objects.end(); ++it)
            if (it->get() == object) {
                std::unique_ptr<ReportObject> taken = std::move(*it);
                band->objects.erase(it);
                return taken;
            }
    // The object is not on this page, and nothing has changed.
    return nullptr;
}

} // namespace

void addPage(DesignerDocument &doc)
{
    doc.change(QStringLiteral("Seite einfügen"), [](Report &r, Selection &s) {
        auto page = std::make_unique<ReportPage>();
        page->name = uniqueName(r, QStringLiteral("Page"));
        r.pages.push_back(std::move(page));
        // The new page is the last one, and it is selected without a band.
        s = Selection(int(r.pages.size()) - 1);
    });
}

bool deletePage(DesignerDocument &doc, int page)
{
    // The checks run before change(), so a refused delete leaves no undo step.
    if (doc.report().pages.size() < 2 || page < 0 || page >= int(doc.report().pages.size()))
        return false;
    doc.change(QStringLiteral("Seite löschen"), [page](Report &r, Selection &s) {
        r.pages.erase(r.pages.begin() + page);
        // The page that moved into the gap is selected, or the new last page: deleting page 2 of 3
        // leaves 2 pages and selects min(2, 1) = 1.
        s = Selection(std::min(page, int(r.pages.size()) - 1));
    });
    return true;
}

void addBand(DesignerDocument &doc, BandKind kind)
{
    doc.change(QStringLiteral("%1 einfügen").arg(bandKindCaption(kind)), [kind](Report &r, Selection &s) {
        ReportPage &page = pageOf(r, s);
        // The index comes from bandInsertPosition, given the kind and the selected band, which may
        // be -1.
        const int at = bandInsertPosition(page, kind, s.band);
        page.bands.insert(page.bands.begin() + at, makeBand(r, kind));
        // The new band becomes the selection, and any object selection is dropped.
        s = Selection(s.page, at);
    });
}

void addObject(DesignerDocument &doc, ReportObject::Kind kind, int band, QPointF at, double grid)
{
    doc.change(QStringLiteral("%1 einfügen").arg(objectKindCaption(kind)), [=](Report &r, Selection &s) {
        // The selection moves to the target band first so that bandOf resolves it. `band` must be
        // a valid index on the selection's page.
        s = Selection(s.page, band);
        Band &target = bandOf(r, s);
        target.objects.push_back(makeObject(r, kind, snapped(at, grid)));
        // The appended object is the last one in the band, so its index is size - 1.
        s.object = int(target.objects.size()) - 1;
    });
}

void addFieldText(DesignerDocument &doc, const QString &binding, const QString &field, int band, QPointF at, double grid)
{
    doc.change(QStringLiteral("Feld einfügen"), [=](Report &r, Selection &s) {
        // This works like addObject, but the new object is built by makeFieldText from the binding
        // and field.
        s = Selection(s.page, band);
        Band &target = bandOf(r, s);
        target.objects.push_back(makeFieldText(r, binding, field, snapped(at, grid)));
        s.object = int(target.objects.size()) - 1;
    });
}

void deleteSelection(DesignerDocument &doc)
{
    const Selection sel = doc.selection();
    // With only a page selected, nothing is deleted.
    if (sel.band < 0)
        return;
    doc.change(QStringLiteral("Löschen"), [sel](Report &r, Selection &s) {
        // The captured `sel` equals the edit's starting `s`, because change() starts the edit from
        // the current selection.
        ReportPage &page = pageOf(r, sel);
        if (sel.object >= 0) {
            // A group may span several bands of the page. Removing by address keeps the later
            // objects findable after earlier removals shift a band's indices.
            for (const ReportObject *gone : selectedObjects(r, sel))
                takeObject(page, gone);
            // The lead object's band stays selected.
            s = Selection(sel.page, sel.band);
        } else {
            // The band owns its objects, so erasing it destroys them too.
            page.bands.erase(page.bands.begin() + sel.band);
            s = Selection(sel.page);
        }
    });
}

void toggleObject(DesignerDocument &doc, ObjectRef ref)
{
    Selection s = doc.selection();
    // objects() is empty when no object is selected, so the first toggle starts a group of one.
    std::vector<ObjectRef> objects = s.objects();
    const auto at = std::find(objects.begin(), objects.end(), ref);
    if (at != objects.end())
        objects.erase(at);
    else
        objects.push_back(ref);
    // Removing the last object leaves its band selected. Otherwise the list's order decides the
    // lead: removing the lead makes the next object lead.
    doc.select(objects.empty() ? Selection(s.page, ref.band) : Selection::ofObjects(s.page, objects));
}

void selectAllObjects(DesignerDocument &doc)
{
    const ReportPage &page = *doc.currentPage();
    std::vector<ObjectRef> all;
    // The list is built band by band and object by object, so the lead is the first object of the
    // first band that has any.
    for (int b = 0; b < int(page.bands.size()); ++b)
        for (int o = 0; o < int(page.bands[size_t(b)]->objects.size()); ++o)
            all.push_back({b, o});
    if (!all.empty())
        doc.select(Selection::ofObjects(doc.selection().page, all));
}

void selectObjects(DesignerDocument &doc, const std::vector<ObjectRef> &objects, bool add)
{
    if (objects.empty())
        return;
    const Selection s = doc.selection();
    // With `add`, the earlier objects come first, so the earlier lead stays lead. Refs that are
    // already chosen are skipped.
    std::vector<ObjectRef> chosen = add ? s.objects() : std::vector<ObjectRef>{};
    for (ObjectRef ref : objects)
        if (std::find(chosen.begin(), chosen.end(), ref) == chosen.end())
            chosen.push_back(ref);
    doc.select(Selection::ofObjects(s.page, chosen));
}

void nudgeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid)
{
    const Selection sel = doc.selection();
    if (sel.band < 0)
        return;
    // With a band selected, up and down move it dy places in the page's order, and left and right
    // do nothing.
    if (sel.object < 0) {
        if (dy != 0)
            moveBand(doc, sel.band, sel.band + dy);
        return;
    }
    doc.change(QStringLiteral("Verschieben"), [=](Report &r, Selection &s) {
        const std::vector<ReportObject *> objects = selectedObjects(r, s);
        // The first object steps onto the grid; the group follows it as far as its leftmost and
        // topmost objects may go.
        const QRectF lead = objects.front()->geometry;
        // The lead sets one delta for the whole group. Without a grid, step 1 and dx -1 give a
        // delta.x of -1.
        QPointF delta;
        if (dx != 0)
            delta.setX(stepped(lead.left(), dx, step, toGrid) - lead.left());
        if (dy != 0)
            delta.setY(stepped(lead.top(), dy, step, toGrid) - lead.top());
        // delta only grows here. An object at left 0.5 turns a delta of -1 into -0.5, so the whole
        // group stops where that object reaches its band's edge.
        for (const ReportObject *o : objects) {
            delta.setX(std::max(delta.x(), -o->geometry.left()));
            delta.setY(std::max(delta.y(), -o->geometry.top()));
        }
        // Every object gets the same delta, so the group keeps its arrangement.
        for (ReportObject *o : objects)
            o->geometry.translate(delta);
    });
}

void resizeSelection(DesignerDocument &doc, int dx, int dy, double step, bool toGrid)
{
    const Selection sel = doc.selection();
    if (sel.band < 0)
        return;
    if (sel.object < 0) {
        // setBandHeight clamps a negative result at 0.
        if (dy != 0)
            setBandHeight(doc, sel.band, stepped(doc.selectedBand()->height, dy, step, toGrid));
        return;
    }
    doc.change(QStringLiteral("Grösse ändern"), [=](Report &r, Selection &s) {
        // Each object's edge steps on its own, unlike nudge, where the lead sets one delta for
        // all.
        for (ReportObject *o : selectedObjects(r, s)) {
            QRectF &g = o->geometry;
            // The right or lower edge moves; a box never turns inside out.
            if (dx != 0)
                g.setRight(std::max(g.left(), stepped(g.right(), dx, step, toGrid)));
            // Without a grid: bottom 10, top 8, step 5 and dy -1 give 5, which is held at 8, so
            // the height becomes 0 rather than negative.
            if (dy != 0)
                g.setBottom(std::max(g.top(), stepped(g.bottom(), dy, step, toGrid)));
        }
    });
}

void selectNext(DesignerDocument &doc, int direction)
{
    const ReportPage &page = *doc.currentPage();
    // For each band, the list holds the band itself and then its objects, in that order.
    std::vector<Selection> order;
    const int pageIndex = doc.selection().page;
    for (int b = 0; b < int(page.bands.size()); ++b) {
        order.emplace_back(pageIndex, b, -1);
        for (int o = 0; o < int(page.bands[size_t(b)]->objects.size()); ++o)
            order.emplace_back(pageIndex, b, o);
    }
    if (order.empty())
        return;
    // From a group, the walk goes on from its first object.
    const Selection &sel = doc.selection();
    // Only the lead is compared. A page-only or dialog selection matches no entry.
    const auto current = std::find(order.begin(), order.end(), Selection(sel.page, sel.band, sel.object));
    const int count = int(order.size());
    // When nothing matches, the start is set just before the first entry or just after the last,
    // so the walk begins at one end.
    const int at = current == order.end() ? (direction > 0 ? -1 : count) : int(current - order.begin());
    // The double modulo wraps both ways: at 0, direction -1 and count 5 give (-1 % 5 + 5) % 5 = 4.
    doc.select(order[size_t(((at + direction) % count + count) % count)]);
}

QByteArray copySelection(const DesignerDocument &doc)
{
    const Selection s = doc.selection();
    if (s.object < 0)
        return {};
    // In page order, so that pasted objects lie on top of each other as the originals did.
    std::vector<ObjectRef> refs = s.objects();
    std::sort(refs.begin(), refs.end(), [](ObjectRef a, ObjectRef b) {
        return std::pair(a.band, a.object) < std::pair(b.band, b.object);
    });
    // Objects are moved out of a clone, so the document is untouched, and the clone's indices
    // still match the selection.
    std::unique_ptr<Report> copy = doc.report().clone();
    ReportPage &page = *copy->pages[size_t(s.page)];
    // The holder has one page with one band, whatever bands the objects came from.
    Report holder;
    holder.pages.push_back(std::make_unique<ReportPage>());
    holder.pages.back()->bands.push_back(std::make_unique<Band>());
    for (ObjectRef ref : refs)
        holder.pages.back()->bands.back()->objects.push_back(std::move(page.bands[size_t(ref.band)]->objects[size_t(ref.object)]));
    return saveLayout(holder);
}

bool pasteObjects(DesignerDocument &doc, const QByteArray &bytes, double offset)
{
    if (doc.selection().band < 0 || bytes.isEmpty())
        return false;
    std::unique_ptr<Report> holder;
    try {
        holder = loadLayout(bytes);
    } catch (const ReportError &) {
        return false; // not something this designer copied
    }
    // std::function must be copyable and unique_ptrs cannot be copied, so the lambda shares the
    // objects through a shared_ptr.
    auto pasted = std::make_shared<std::vector<std::unique_ptr<ReportObject>>>();
    // Objects from every page and band of the bytes are gathered into one list.
    for (const auto &page : holder->pages)
        for (const auto &band : page->bands)
            for (auto &object : band->objects)
                pasted->push_back(std::move(object));
    if (pasted->empty())
        return false;
    doc.change(QStringLiteral("Einfügen"), [pasted, offset](Report &r, Selection &s) {
        // The edit runs once; undo and redo restore the layouts before and after it.
        auto &objects = bandOf(r, s).objects;
        // Pasting again steps further on instead of covering the last copy exactly.
        const QRectF first = pasted->front()->geometry;
        // The offset > 0 test keeps a zero offset from looping without end. With offset 5 and an
        // object already at the first one's rect shifted by 5, the shift becomes 10, then 15, and
        // so on.
        double shift = offset;
        while (offset > 0 && std::any_of(objects.begin(), objects.end(), [&](const auto &o) {
                   return o->geometry == first.translated(shift, shift);
               }))
            shift += offset;
        std::vector<ObjectRef> added;
        for (auto &object : *pasted) {
            // A name is replaced when any page, band or object of the report already uses it. This
            // includes objects pasted earlier in this loop, which are already in r.
            if (r.page(object->name) || r.band(object->name) || r.object(object->name))
                object->name = uniqueName(r, objectKindName(object->kind));
            // All pasted objects share one shift, so their arrangement is kept.
            object->geometry.translate(shift, shift);
            objects.push_back(std::move(object));
            // Each object is pushed to the end of the same band, so its index is size - 1 at that
            // moment.
            added.push_back({s.band, int(objects.size()) - 1});
        }
        // The pasted objects become the selection, and the first one pasted leads.
        s = Selection::ofObjects(s.page, added);
    });
    return true;
}

std::vector<Placement> plannedMove(const ReportPage &page, const Selection &selection, QPointF delta, double grid)
{
    const std::vector<ObjectRef> refs = selection.objects();
    if (refs.empty())
        return {};
    // DesignGeometry converts between band-local and page coordinates, so objects can be followed
    // across bands.
    const DesignGeometry geo(page);
    const auto onPage = [&](ObjectRef ref) {
        return geo.objectRect(ref.band, page.bands[size_t(ref.band)]->objects[size_t(ref.object)]->geometry);
    };
    const auto origin = [&](int band) { return geo.bands()[size_t(band)].area.topLeft(); };
    // The new band is the one under the top-left corner. If that corner is over no band, the
    // object keeps its own band.
    const auto landing = [&](ObjectRef ref, const QRectF &moved) {
        const int band = geo.bandAt(moved.topLeft(), false);
        return band < 0 ? ref.band : band;
    };

    const ObjectRef lead = refs.front();
    const QRectF leadStart = onPage(lead);
    // Example: the lead's page top-left is (30, 52), delta is (7, 3), and the band under (37, 55)
    // starts at (0, 50). local is then (37, 5); if that snaps to (35, 5), moved is (5, 3).
    const int leadBand = landing(lead, leadStart.translated(delta));
    const QPointF local = leadStart.translated(delta).topLeft() - origin(leadBand);
    const QPointF leadAt(std::max(0.0, snapToGrid(local.x(), grid)), std::max(0.0, snapToGrid(local.y(), grid)));
    const QPointF moved = origin(leadBand) + leadAt - leadStart.topLeft();

    std::vector<Placement> places;
    for (ObjectRef ref : refs) {
        // The other objects move by the lead's final page offset and each finds its own band.
        const QRectF r = onPage(ref).translated(moved);
        const int band = ref == lead ? leadBand : landing(ref, r);
        const QPointF at = r.topLeft() - origin(band);
        // Each object is clamped at its band's left and top on its own, and its size is kept.
        places.push_back({band, QRectF(QPointF(std::max(0.0, at.x()), std::max(0.0, at.y())), r.size())});
    }
    return places;
}

void moveSelection(DesignerDocument &doc, QPointF delta, double grid)
{
    if (doc.selection().object < 0)
        return;
    doc.change(QStringLiteral("Verschieben"), [=](Report &r, Selection &s) {
        ReportPage &page = pageOf(r, s);
        // places, refs and objects are all in the selection's order, so index i matches across
        // them.
        const std::vector<Placement> places = plannedMove(page, s, delta, grid);
        const std::vector<ObjectRef> refs = s.objects();
        const std::vector<ReportObject *> objects = selectedObjects(r, s);
        for (size_t i = 0; i < objects.size(); ++i) {
            // The geometry is set first. takeObject then finds the object by address even after
            // earlier moves shifted indices.
            objects[i]->geometry = places[i].geometry;
            if (places[i].band != refs[i].band)
                page.bands[size_t(places[i].band)]->objects.push_back(takeObject(page, objects[i]));
        }
        // Indices are rebuilt by address in the old order, so the lead stays lead.
        s = selectionOf(page, s.page, objects);
    });
}

void setObjectGeometry(DesignerDocument &doc, const QRectF &geometry)
{
    if (doc.selection().object < 0)
        return;
    doc.change(QStringLiteral("Grösse ändern"), [=](Report &r, Selection &s) {
        // Only the lead object changes; the other selected objects keep their geometry.
        bandOf(r, s).objects[size_t(s.object)]->geometry = geometry;
    });
}

void setBandHeight(DesignerDocument &doc, int band, double height)
{
    doc.change(QStringLiteral("Bandhöhe ändern"), [=](Report &r, Selection &s) {
        // A negative height becomes 0.
        pageOf(r, s).bands[size_t(band)]->height = std::max(0.0, height);
    });
}

void moveBand(DesignerDocument &doc, int from, int to)
{
    const int count = int(doc.currentPage()->bands.size());
    // Only `to` is clamped: with 4 bands, from 3 and to 5 become 3 and 3, so nothing happens.
    to = std::clamp(to, 0, count - 1);
    if (from == to || from < 0 || from >= count)
        return;
    doc.change(QStringLiteral("Band verschieben"), [=](Report &r, Selection &s) {
        auto &bands = pageOf(r, s).bands;
        std::unique_ptr<Band> moved = std::move(bands[size_t(from)]);
        bands.erase(bands.begin() + from);
        // The band is erased before it is inserted, so it ends at index `to`: moving 0 to 2 turns
        // [A,B,C,D] into [B,C,A,D].
        bands.insert(bands.begin() + to, std::move(moved));
        // The moved band is selected, and any object selection is dropped.
        s = Selection(s.page, to);
    });
}

} // namespace report::designer
