#include "core/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artwork {

namespace {
// A quartz crystal: a hexagonal prism with a pointed end, standing on its base at (x, y).
void drawCrystal(QPainter &p, qreal x, qreal y, qreal width, qreal height, qreal tilt, const QColor &tone)
{
    p.save();
    p.translate(x, y);
    p.rotate(tilt);
    const qreal w = width / 2;
    const qreal tip = width * 0.9;
    QPainterPath body;
    body.moveTo(-w, 0);
    body.lineTo(-w, -height + tip);
    body.lineTo(0, -height);
    body.lineTo(w, -height + tip);
    body.lineTo(w, 0);
    body.closeSubpath();
    QLinearGradient fill(-w, 0, w, 0);
    fill.setColorAt(0, tone.lighter(160));
    fill.setColorAt(0.45, tone);
    fill.setColorAt(1, tone.darker(160));
    p.setPen(QPen(tone.lighter(190), 1));
    p.setBrush(fill);
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(-w * 0.2, 0), QPointF(-w * 0.2, -height + tip * 0.9));
    p.drawLine(QPointF(-w * 0.2, -height + tip * 0.9), QPointF(0, -height));
    p.restore();
}

QPixmap blankIcon()
{
    QPixmap pixmap(17, 17);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
}

QPixmap splashBackground(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(34, 52, 74));
    sky.setColorAt(1, QColor(18, 24, 34));
    p.fillRect(pixmap.rect(), sky);

    QRadialGradient glow(size.width() * 0.8, size.height() * 0.35, size.width() * 0.45);
    glow.setColorAt(0, QColor(140, 170, 210, 90));
    glow.setColorAt(1, QColor(140, 170, 210, 0));
    p.fillRect(pixmap.rect(), glow);

    const QColor quartz(176, 196, 222);
    const QColor amethyst(150, 110, 190);
    const qreal base = size.height() * 0.52;
    // The crystal group stands right of the title and its line of text.
    drawCrystal(p, size.width() * 0.80, base, 20, 84, -10, amethyst);
    drawCrystal(p, size.width() * 0.93, base, 18, 70, 16, quartz);
    drawCrystal(p, size.width() * 0.87, base + 4, 26, 112, 2, quartz);
    drawCrystal(p, size.width() * 0.98, base + 6, 12, 44, 32, amethyst);

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(32);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(240, 236, 224));
    p.drawText(QRect(22, 34, size.width(), 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Stufarium"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(11);
    p.setFont(subtitle);
    p.setPen(QColor(190, 200, 214));
    p.drawText(QRect(24, 78, size.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Mineralien, Fundorte und Sammlungen"));
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(QPointF(20, base + 14), QPointF(size.width() - 20, base + 14));
    return pixmap;
}

QPixmap pendingIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 170, 40));
    p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

QPixmap doneIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 160, 80));
    p.drawEllipse(QRectF(0.5, 0.5, 16, 16));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4.5, 8.8), QPointF(7.4, 11.8), QPointF(12.6, 5.4)}));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = side / 64.0;
        drawCrystal(p, 24 * s, 60 * s, 18 * s, 46 * s, -14, QColor(150, 110, 190));
        drawCrystal(p, 38 * s, 62 * s, 24 * s, 58 * s, 8, QColor(176, 196, 222));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace artwork
