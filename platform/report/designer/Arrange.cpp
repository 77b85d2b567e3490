#include "platform/report/designer/Arrange.h"

#include <QStringList>
#include <algorithm>

namespace report::designer {
namespace {

// A size with the sign of the old one: a line drawn up or left stays so.
double withSign(double size, double like) { return like < 0 ? -std::abs(size) : std::abs(size); }

QRectF alignedOne(Alignment alignment, const QRectF &geometry, const QRectF &lead, double bandWidth)
{
    const QRectF box = geometry.normalized();
    QPointF shift;
    QRectF result = geometry;
    switch (alignment) {
    case Alignment::Lefts: shift.setX(lead.left() - box.left()); break;
    case Alignment::Rights: shift.setX(lead.right() - box.right()); break;
    case Alignment::Tops: shift.setY(lead.top() - box.top()); break;
    case Alignment::Bottoms: shift.setY(lead.bottom() - box.bottom()); break;
    case Alignment::HorizontalCentres: shift.setX(lead.center().x() - box.center().x()); break;
    case Alignment::VerticalCentres: shift.setY(lead.center().y() - box.center().y()); break;
    case Alignment::CentreInBand: shift.setX(bandWidth / 2 - box.center().x()); break;
    case Alignment::SameWidth: result.setWidth(withSign(lead.width(), geometry.width())); break;
    case Alignment::SameHeight: result.setHeight(withSign(lead.height(), geometry.height())); break;
    }
    result.translate(shift);
    const QRectF moved = result.normalized();
    result.translate(std::max(0.0, -moved.left()), std::max(0.0, -moved.top()));
    return result;
}

// Moves the selected objects of each band to its front or back and finds them again afterwards.
void restack(DesignerDocument &doc, const QString &text, bool toFront)
{
    if (doc.selection().object < 0)
        return;
    doc.change(text, [toFront](Report &r, Selection &s) {
        const std::vector<ReportObject *> chosen = selectedObjects(r, s);
        const auto isChosen = [&chosen](const std::unique_ptr<ReportObject> &o) {
            return std::find(chosen.begin(), chosen.end(), o.get()) != chosen.end();
        };
        ReportPage &page = *r.pages[size_t(s.page)];
        for (auto &band : page.bands) {
            if (toFront)
                std::stable_partition(band->objects.begin(), band->objects.end(), [&](const auto &o) { return !isChosen(o); });
            else
                std::stable_partition(band->objects.begin(), band->objects.end(), isChosen);
        }
        s = selectionOf(page, s.page, chosen);
    });
}

} // namespace

QString alignmentCaption(Alignment alignment)
{
    static const QStringList captions{
        QStringLiteral("Linke Kanten ausrichten"),  QStringLiteral("Rechte Kanten ausrichten"),
        QStringLiteral("Obere Kanten ausrichten"),  QStringLiteral("Untere Kanten ausrichten"),
        QStringLiteral("Waagrecht zentrieren"),     QStringLiteral("Senkrecht zentrieren"),
        QStringLiteral("Gleiche Breite"),           QStringLiteral("Gleiche Höhe"),
        QStringLiteral("Im Band zentrieren")};
    return captions.at(int(alignment));
}

std::vector<QRectF> aligned(Alignment alignment, const std::vector<QRectF> &geometries, double bandWidth)
{
    std::vector<QRectF> result;
    if (geometries.empty())
        return result;
    const QRectF lead = geometries.front().normalized();
    for (const QRectF &g : geometries)
        result.push_back(alignedOne(alignment, g, lead, bandWidth));
    return result;
}

bool canAlign(const DesignerDocument &doc, Alignment alignment)
{
    const Selection &s = doc.selection();
    return alignment == Alignment::CentreInBand ? s.object >= 0 : s.isMultiple();
}

void alignSelection(DesignerDocument &doc, Alignment alignment)
{
    if (!canAlign(doc, alignment))
        return;
    doc.change(alignmentCaption(alignment), [alignment](Report &r, Selection &s) {
        const ReportPage &page = *r.pages[size_t(s.page)];
        const double bandWidth = std::max(1.0, page.size().width() - page.marginLeft - page.marginRight);
        const std::vector<ReportObject *> objects = selectedObjects(r, s);
        std::vector<QRectF> geometries;
        for (const ReportObject *o : objects)
            geometries.push_back(o->geometry);
        const std::vector<QRectF> result = aligned(alignment, geometries, bandWidth);
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->geometry = result[i];
    });
}

void bringToFront(DesignerDocument &doc) { restack(doc, QStringLiteral("In den Vordergrund"), true); }

void sendToBack(DesignerDocument &doc) { restack(doc, QStringLiteral("In den Hintergrund"), false); }

} // namespace report::designer
