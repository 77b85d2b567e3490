#include "catalogue/CatalogueArt.h"

#include <QPainter>
#include <QPainterPath>
#include <map>

namespace catalogueart {

QPixmap linkSymbol()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(3, 13), QPointF(12, 4));
    p.drawLine(QPointF(6, 4), QPointF(12, 4));
    p.drawLine(QPointF(12, 4), QPointF(12, 10));
    return pixmap;
}

const QStringList &cantonCodes()
{
    static const QStringList codes = {
        "AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL", "GR", "JU", "LU", "NE",
        "NW", "OW", "SG", "SH", "SO", "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH",
    };
    return codes;
}

namespace {

enum class Split { Whole, Vertical, Horizontal, Diagonal };

struct Arms {
    QColor first;
    QColor second;
    Split split;
};

const std::map<QString, Arms> &armsByCanton()
{
    const QColor red(220, 0, 0), white(Qt::white), black(Qt::black), blue(0, 90, 190), yellow(250, 205, 0),
        green(0, 140, 60), lightBlue(60, 150, 220);
    static const std::map<QString, Arms> arms = {
        {"AG", {black, lightBlue, Split::Vertical}}, {"AI", {white, black, Split::Whole}},
        {"AR", {white, black, Split::Whole}},        {"BE", {red, yellow, Split::Diagonal}},
        {"BL", {white, red, Split::Whole}},          {"BS", {white, black, Split::Whole}},
        {"GE", {yellow, red, Split::Vertical}},      {"GL", {red, black, Split::Whole}},
        {"GR", {white, blue, Split::Horizontal}},    {"JU", {white, red, Split::Vertical}},
        {"LU", {blue, white, Split::Vertical}},      {"NE", {green, red, Split::Vertical}},
        {"NW", {red, white, Split::Whole}},          {"OW", {red, white, Split::Horizontal}},
        {"SG", {green, white, Split::Whole}},        {"SH", {yellow, black, Split::Whole}},
        {"SO", {red, white, Split::Horizontal}},     {"SZ", {red, white, Split::Whole}},
        {"TG", {green, white, Split::Diagonal}},     {"TI", {red, lightBlue, Split::Vertical}},
        {"UR", {yellow, black, Split::Whole}},       {"VD", {white, green, Split::Horizontal}},
        {"VS", {white, red, Split::Vertical}},       {"ZG", {white, blue, Split::Horizontal}},
        {"ZH", {white, lightBlue, Split::Diagonal}},
    };
    return arms;
}

QPainterPath shield()
{
    QPainterPath path;
    path.moveTo(2, 1);
    path.lineTo(14, 1);
    path.lineTo(14, 8);
    path.quadTo(14, 13.5, 8, 15);
    path.quadTo(2, 13.5, 2, 8);
    path.closeSubpath();
    return path;
}

} // namespace

QIcon cantonIcon(const QString &code)
{
    const auto &arms = armsByCanton();
    const auto found = arms.find(code);
    if (found == arms.end())
        return {};
    const Arms &a = found->second;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = shield();
    p.setClipPath(outline);
    p.fillRect(pixmap.rect(), a.first);
    QPainterPath second;
    switch (a.split) {
    case Split::Whole: second.addEllipse(QRectF(5.5, 4.5, 5, 5)); break;
    case Split::Vertical: second.addRect(QRectF(8, 0, 8, 16)); break;
    case Split::Horizontal: second.addRect(QRectF(0, 8, 16, 8)); break;
    case Split::Diagonal:
        second.moveTo(16, 0);
        second.lineTo(16, 16);
        second.lineTo(0, 16);
        second.closeSubpath();
        break;
    }
    p.fillPath(second, a.second);
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawPath(outline);
    return QIcon(pixmap);
}

} // namespace catalogueart
