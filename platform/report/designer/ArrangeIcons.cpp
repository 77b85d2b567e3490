#include "platform/report/designer/ArrangeIcons.h"

#include <QPainter>
#include <QPixmap>

namespace report::designer {
namespace {

constexpr int Size = 20;
const QColor Ink(0x30, 0x30, 0x30);
const QColor Box(0x7a, 0xa7, 0xd8);
const QColor Guide(0xc0, 0x30, 0x30);

// Two boxes and, for edges and centres, the line they meet on.
QPixmap draw(const QRectF &first, const QRectF &second, const QLineF &guide)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Ink, 1));
    p.setBrush(Box);
    for (const QRectF &box : {first, second})
        if (!box.isEmpty())
            p.drawRect(box);
    if (!guide.isNull()) {
        p.setPen(QPen(Guide, 1.5));
        p.drawLine(guide);
    }
    return pixmap;
}

} // namespace

QIcon alignmentIcon(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Lefts: return QIcon(draw({4, 3, 12, 5}, {4, 12, 8, 5}, {3, 1, 3, 19}));
    case Alignment::Rights: return QIcon(draw({4, 3, 12, 5}, {8, 12, 8, 5}, {17, 1, 17, 19}));
    case Alignment::Tops: return QIcon(draw({3, 4, 5, 12}, {12, 4, 5, 8}, {1, 3, 19, 3}));
    case Alignment::Bottoms: return QIcon(draw({3, 4, 5, 12}, {12, 8, 5, 8}, {1, 17, 19, 17}));
    case Alignment::HorizontalCentres: return QIcon(draw({3, 3, 14, 5}, {6, 12, 8, 5}, {10, 1, 10, 19}));
    case Alignment::VerticalCentres: return QIcon(draw({3, 3, 5, 14}, {12, 6, 5, 8}, {1, 10, 19, 10}));
    case Alignment::SameWidth: return QIcon(draw({3, 3, 14, 5}, {3, 12, 14, 5}, {}));
    case Alignment::SameHeight: return QIcon(draw({3, 3, 5, 14}, {12, 3, 5, 14}, {}));
    case Alignment::CentreInBand: {
        QPixmap pixmap = draw({6, 7, 8, 6}, {}, {});
        QPainter p(&pixmap);
        p.setPen(QPen(Ink, 1));
        p.drawLine(QLineF(1, 2, 1, 18));
        p.drawLine(QLineF(19, 2, 19, 18));
        return QIcon(pixmap);
    }
    }
    return {};
}

QIcon orderIcon(bool front)
{
    // The box in front is the filled one, lower right.
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Ink, 1));
    const QRectF back(3, 3, 10, 9), ahead(7, 8, 10, 9);
    p.setBrush(front ? QColor(Qt::white) : Box);
    p.drawRect(back);
    p.setBrush(front ? Box : QColor(Qt::white));
    p.drawRect(ahead);
    if (!front) {
        // The chosen box, behind: drawn again without fill where the other covers it.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink, 1, Qt::DotLine));
        p.drawRect(back);
    }
    return QIcon(pixmap);
}

} // namespace report::designer
