/*
 * Draws pictures for the demo database and stores each as a JPEG picture row linked to its owner:
 * an idealised crystal for each listed mineral found in THAUPTMINERAL, and a canton map marking
 * each of up to 20 localities that have coordinates. Crystals are convex solids that drawCrystal
 * turns, lights and projects; locality spots come from mapping LV03 coordinates onto the map's
 * drawn outline. New keys come from nextKey, one above the highest stored, so every insert sees
 * the rows stored before it in the same transaction.
 */
#include "core/DemoPictures.h"

#include "core/PictureStore.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/image/JpegEncoder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector3D>
#include <algorithm>
#include <cmath>

namespace {

// Every picture uses this fixed frame; the text boxes, the crystal's centre and the map offset
// below are absolute pixel positions within it.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kQuality = 80;
const QString kCopyright = QStringLiteral("Stufarium-Demo");

// A convex crystal: corners and faces (corner indices in order round the face).
struct Solid {
    // Corners lie round the origin; drawCrystal relies on this to turn each face normal outward.
    std::vector<QVector3D> corners;
    std::vector<std::vector<int>> faces;
};

// Takes half-extents: bits 0, 1 and 2 of a corner's index pick +x, +y and +z, so corner 5 (binary
// 101) is (x, -y, z), and each face below holds one bit constant, e.g. {0, 1, 3, 2} is the -z
// face.
Solid box(float x, float y, float z)
{
    Solid s;
    for (int i = 0; i < 8; ++i)
        s.corners.emplace_back(i & 1 ? x : -x, i & 2 ? y : -y, i & 4 ? z : -z);
    s.faces = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    return s;
}

// One ring of `sides` corners at y = 0, or two at y = -prism and +prism when prism > 0, closed by
// an apex `height` beyond each end: triangles from each apex to its nearer ring and rectangles
// between the rings.
Solid dipyramid(int sides, float radius, float height, float prism)
{
    Solid s;
    for (int ring = 0; ring < (prism > 0 ? 2 : 1); ++ring)
        for (int i = 0; i < sides; ++i) {
            const double a = 2 * M_PI * i / sides;
            s.corners.emplace_back(radius * std::cos(a), ring == 0 ? -prism : prism, radius * std::sin(a));
        }
    const int top = static_cast<int>(s.corners.size());
    const float lower = prism > 0 ? prism : 0;
    s.corners.emplace_back(0, lower + height, 0);
    s.corners.emplace_back(0, -lower - height, 0);
    const int upperRing = prism > 0 ? sides : 0;
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        s.faces.push_back({upperRing + i, upperRing + j, top});
        s.faces.push_back({i, j, top + 1});
        if (prism > 0)
            s.faces.push_back({i, j, sides + j, sides + i});
    }
    return s;
}

// A hexagonal prism ending in a pyramid at the top and a flat base (quartz) or flat at both ends.
Solid hexagonalPrism(float radius, float length, float pyramid)
{
    Solid s;
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 6; ++i) {
            // Steps of 60 degrees, so corner i of the lower ring stands directly below corner 6 +
            // i of the upper one.
            const double a = M_PI / 3 * i;
            s.corners.emplace_back(radius * std::cos(a), ring == 0 ? -length : length, radius * std::sin(a));
        }
    std::vector<int> base = {0, 1, 2, 3, 4, 5};
    s.faces.push_back(base);
    for (int i = 0; i < 6; ++i)
        s.faces.push_back({i, (i + 1) % 6, 6 + (i + 1) % 6, 6 + i});
    if (pyramid > 0) {
        s.corners.emplace_back(0, length + pyramid, 0);
        for (int i = 0; i < 6; ++i)
            s.faces.push_back({6 + i, 6 + (i + 1) % 6, 12});
    } else {
        s.faces.push_back({6, 7, 8, 9, 10, 11});
    }
    return s;
}

// Cube corners at ±1 and six axis points at ±2; corners 8 to 13 are +x, -x, +y, -y, +z, -z.
Solid rhombicDodecahedron()
{
    Solid s;
    for (int i = 0; i < 8; ++i)
        s.corners.emplace_back(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {1, -1}) {
            QVector3D p;
            p[axis] = 2.0f * sign;
            s.corners.push_back(p);
        }
    // Each face joins two axis points and the two cube corners beside both.
    for (int a = 8; a < 14; ++a)
        for (int b = a + 1; b < 14; ++b) {
            // Skips the three opposite pairs such as +x and -x, leaving 12 pairs and so 12 rhombic
            // faces.
            if ((a - 8) / 2 == (b - 8) / 2)
                continue;
            std::vector<int> between;
            // For +x (2, 0, 0) and +y (0, 2, 0), the corners (1, 1, ±1) are √3 ≈ 1.73 from both,
            // below 1.8, while every other cube corner is √11 from at least one of them, so
            // exactly two qualify.
            for (int c = 0; c < 8; ++c)
                if (s.corners[c].distanceToPoint(s.corners[a]) < 1.8f && s.corners[c].distanceToPoint(s.corners[b]) < 1.8f)
                    between.push_back(c);
            if (between.size() == 2)
                s.faces.push_back({a, between[0], b, between[1]});
        }
    return s;
}

Solid rhombohedron()
{
    Solid s = box(1, 1, 1);
    // Stretched along one body diagonal, as calcite's cleavage rhombohedron.
    const QVector3D diagonal = QVector3D(1, 1, 1).normalized();
    // Adds 0.6 times each corner's component along the diagonal: (1, 1, 1) becomes (1.6, 1.6, 1.6)
    // and (1, -1, 1) becomes (1.2, -0.8, 1.2); the map is linear, so the box's faces stay flat.
    for (QVector3D &p : s.corners)
        p += diagonal * QVector3D::dotProduct(p, diagonal) * 0.6f;
    return s;
}

enum class Form { Cube, Octahedron, Dodecahedron, QuartzPrism, HexagonalPrism, Rhombohedron, TetragonalDipyramid, Tabular, Prism };

struct Crystal {
    const char *mineral;
    Form form;
    QRgb colour;
};

// Only entries whose name matches a mineral in THAUPTMINERAL get a picture; storeCrystals skips
// the rest.
const Crystal kCrystals[] = {
    {"Pyrit", Form::Cube, 0xC8B45A},          {"Galenit", Form::Cube, 0x7E8288},
    {"Fluorit", Form::Cube, 0x8E5FB5},        {"Halit", Form::Cube, 0xDADDE8},
    {"Magnetit", Form::Octahedron, 0x3A3A3C}, {"Spinell", Form::Octahedron, 0xB0203A},
    {"Gold", Form::Octahedron, 0xD4AF37},     {"Cuprit", Form::Octahedron, 0x8B1A1A},
    {"Chromit", Form::Octahedron, 0x403430},  {"Almandin", Form::Dodecahedron, 0x7A1F2B},
    {"Grossular", Form::Dodecahedron, 0xC9A66B}, {"Andradit", Form::Dodecahedron, 0x6A6A2A},
    {"Sodalith", Form::Dodecahedron, 0x2340A0}, {"Bergkristall", Form::QuartzPrism, 0xE2EAF2},
    {"Rauchquarz", Form::QuartzPrism, 0x6B5443}, {"Amethyst", Form::QuartzPrism, 0x9966CC},
    {"Beryll", Form::HexagonalPrism, 0x6FB58E}, {"Apatit", Form::HexagonalPrism, 0x5C9E8E},
    {"Vanadinit", Form::HexagonalPrism, 0xC8401E}, {"Pyromorphit", Form::HexagonalPrism, 0x7CA83A},
    {"Calcit", Form::Rhombohedron, 0xEDE6D0}, {"Siderit", Form::Rhombohedron, 0xA57C4A},
    {"Rhodochrosit", Form::Rhombohedron, 0xE0708A}, {"Dolomit", Form::Rhombohedron, 0xE6DCCF},
    {"Anatas", Form::TetragonalDipyramid, 0x3A4A6A}, {"Zirkon", Form::TetragonalDipyramid, 0xA0522D},
    {"Scheelit", Form::TetragonalDipyramid, 0xE8D6A0}, {"Wulfenit", Form::Tabular, 0xE89A2C},
    {"Baryt", Form::Tabular, 0xE0D4BE},       {"Coelestin", Form::Tabular, 0xA8C8E8},
    {"Gips", Form::Prism, 0xF0ECE2},          {"Topas", Form::Prism, 0xE8B860},
};

// Sizes are in arbitrary units, since drawCrystal scales each solid to its own extent; only the
// proportions show.
Solid solidOf(Form form)
{
    switch (form) {
    case Form::Cube: return box(1, 1, 1);
    case Form::Octahedron: return dipyramid(4, 1.4f, 1.4f, 0);
    case Form::Dodecahedron: return rhombicDodecahedron();
    case Form::QuartzPrism: return hexagonalPrism(0.8f, 1.3f, 0.9f);
    case Form::HexagonalPrism: return hexagonalPrism(0.9f, 1.2f, 0);
    case Form::Rhombohedron: return rhombohedron();
    case Form::TetragonalDipyramid: return dipyramid(4, 1.0f, 1.8f, 0.3f);
    case Form::Tabular: return box(1.5f, 0.35f, 1.2f);
    case Form::Prism: return box(0.7f, 1.6f, 0.45f);
    }
    return box(1, 1, 1);
}

QString formName(Form form)
{
    switch (form) {
    case Form::Cube: return QStringLiteral("Würfel");
    case Form::Octahedron: return QStringLiteral("Oktaeder");
    case Form::Dodecahedron: return QStringLiteral("Rhombendodekaeder");
    case Form::QuartzPrism: return QStringLiteral("sechsseitiges Prisma mit Rhomboederflächen");
    case Form::HexagonalPrism: return QStringLiteral("sechsseitiges Prisma mit Basisfläche");
    case Form::Rhombohedron: return QStringLiteral("Rhomboeder");
    case Form::TetragonalDipyramid: return QStringLiteral("tetragonale Dipyramide");
    case Form::Tabular: return QStringLiteral("dicktafeliger Kristall");
    case Form::Prism: return QStringLiteral("prismatischer Kristall");
    }
    return {};
}

QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Turned for a view from slightly above and to the side; faces lit from the upper left.
QImage drawCrystal(const Crystal &crystal, const QString &system)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, QColor(0x33, 0x3a, 0x48));
    background.setColorAt(1, QColor(0x12, 0x14, 0x1a));
    p.fillRect(picture.rect(), background);

    const Solid solid = solidOf(crystal.form);
    const double yaw = 0.55, pitch = 0.35;
    // Turns about the vertical axis by yaw, then about the x axis by pitch, both in radians; the
    // view looks along z and the drawing simply drops z.
    const auto turn = [&](QVector3D v) {
        const float x = float(v.x() * std::cos(yaw) + v.z() * std::sin(yaw));
        const float z = float(-v.x() * std::sin(yaw) + v.z() * std::cos(yaw));
        return QVector3D(x, float(v.y() * std::cos(pitch) - z * std::sin(pitch)), float(v.y() * std::sin(pitch) + z * std::cos(pitch)));
    };
    std::vector<QVector3D> turned;
    // Largest |x| or |y| of any turned corner; with scale = 420 / reach the farthest corner lands
    // 420 px from the centre, e.g. reach 2 gives scale 210, keeping the solid between y 140 and
    // 980, clear of the title and captions.
    float reach = 0;
    for (const QVector3D &c : solid.corners) {
        turned.push_back(turn(c));
        reach = std::max({reach, std::abs(turned.back().x()), std::abs(turned.back().y())});
    }
    const float scale = 420.0f / reach;
    const QPointF centre(kWidth / 2.0, kHeight / 2.0 - 40);
    const QVector3D light = QVector3D(-0.5f, 0.7f, 0.6f).normalized();
    const QColor base = QColor::fromRgb(crystal.colour);
    // Faces are painted in list order without depth sorting; for a convex solid in this parallel
    // projection the faces turned towards the viewer never overlap, so order does not matter.
    for (const std::vector<int> &face : solid.faces) {
        QVector3D middle;
        for (int i : face)
            middle += turned[i];
        middle /= float(face.size());
        QVector3D normal = QVector3D::crossProduct(turned[face[1]] - turned[face[0]], turned[face[2]] - turned[face[0]]).normalized();
        // The solid is convex and centred on the origin, so an outward normal points the same way
        // as the face's centre; this copes with faces listed in either winding.
        if (QVector3D::dotProduct(normal, middle) < 0)
            normal = -normal;
        // The 0.01 margin also drops faces seen almost edge-on.
        if (normal.z() <= 0.01f) // faces away from the viewer
            continue;
        // Ambient 0.35 plus up to 0.65 diffuse, so a face turned from the light keeps 35 % of its
        // colour and one facing it gets the full colour.
        const float lit = 0.35f + 0.65f * std::max(0.0f, QVector3D::dotProduct(normal, light));
        QPolygonF outline;
        for (int i : face)
            outline << QPointF(centre.x() + turned[i].x() * scale, centre.y() - turned[i].y() * scale);
        // Each channel is colour × lit plus 0.08 × lit, capped at 1: a red of 0.9 gives 0.98 fully
        // lit and 0.343 at lit 0.35.
        p.setBrush(QColor::fromRgbF(std::min(1.0f, base.redF() * lit + 0.08f * lit), std::min(1.0f, base.greenF() * lit + 0.08f * lit),
                                    std::min(1.0f, base.blueF() * lit + 0.08f * lit)));
        p.setPen(QPen(base.darker(220), 3));
        p.drawPolygon(outline);
    }
    p.setPen(Qt::white);
    p.setFont(font(64, true));
    p.drawText(QRect(0, 40, kWidth, 90), Qt::AlignCenter, QString::fromUtf8(crystal.mineral));
    p.setFont(font(34));
    QString caption = QStringLiteral("Kristallform: ") + formName(crystal.form);
    if (!system.isEmpty())
        caption += QStringLiteral("  ·  Kristallsystem: ") + system;
    p.drawText(QRect(0, kHeight - 130, kWidth, 60), Qt::AlignCenter, caption);
    p.setFont(font(24));
    p.setPen(QColor(0xb0, 0xb8, 0xc8));
    p.drawText(QRect(0, kHeight - 70, kWidth, 40), Qt::AlignCenter, QStringLiteral("Idealisierte Zeichnung in der typischen Farbe"));
    return picture;
}

// The canton map and how Swiss grid coordinates (LV03) fall on it: the map's outline spans
// Switzerland's extent from east 485 000 to 834 000 and north 75 000 to 296 000.
struct CantonMap {
    QImage scaled;
    QRectF outline;

    CantonMap()
    {
        const QImage map = QImage(QStringLiteral(":/resources/maps/cantons.png")).convertToFormat(QImage::Format_ARGB32);
        QRect drawn;
        // Bounding box of the pixels that are mostly opaque and not near white, i.e. the drawn
        // country without transparent or white margins; the LV03 extent is mapped onto this box.
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) {
                const QRgb pixel = map.pixel(x, y);
                if (qAlpha(pixel) > 128 && qGray(pixel) < 235)
                    drawn |= QRect(x, y, 1, 1);
            }
        // Largest factor that fits the map into 1520 by 940 pixels, leaving room for the name
        // above and the facts below; a 1000 by 600 map gives min(1.52, 1.567) = 1.52.
        const double factor = std::min(double(kWidth - 80) / map.width(), double(kHeight - 260) / map.height());
        scaled = map.scaled(map.size() * factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        outline = QRectF(drawn.topLeft() * factor, drawn.size() * factor);
    }
    QPointF place(double east, double north, QPointF offset) const
    {
        // Linear in both axes, with north inverted because image y grows downward: east 659 500
        // and north 185 500 lie half-way along each range and land in the middle of the outline.
        return offset + QPointF(outline.left() + (east - 485000) / (834000 - 485000) * outline.width(),
                                outline.top() + (296000 - north) / (296000 - 75000) * outline.height());
    }
};

QImage drawLocality(const CantonMap &map, const QString &name, const QString &canton, double east, double north, const QVariant &height)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF offset((kWidth - map.scaled.width()) / 2.0, 150);
    p.drawImage(offset, map.scaled);
    const QPointF spot = map.place(east, north, offset);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(0xd0, 0x10, 0x20));
    p.drawEllipse(spot, 16, 16);
    p.setPen(QPen(QColor(0xd0, 0x10, 0x20), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(spot, 34, 34);
    p.setPen(Qt::black);
    p.setFont(font(56, true));
    p.drawText(QRect(0, 30, kWidth, 80), Qt::AlignCenter, name);
    p.setFont(font(30));
    QString facts = QStringLiteral("Kanton %1  ·  Koordinaten %2 / %3").arg(canton).arg(east, 0, 'f', 0).arg(north, 0, 'f', 0);
    if (!height.isNull())
        facts += QStringLiteral("  ·  %1 m ü. M.").arg(height.toInt());
    p.drawText(QRect(0, kHeight - 100, kWidth, 60), Qt::AlignCenter, facts);
    return picture;
}

// One above the highest value in the column, or 0 for an empty table or a NULL max: a highest key
// of 41 gives 42. It is read right before each insert, so rows added earlier in the transaction
// are counted.
int nextKey(fb::Connection &db, const QString &table, const QString &column)
{
    fb::Statement highest(db, QStringLiteral("select max(%1) from %2").arg(column, table));
    highest.execute();
    const QVariant max = highest.fetch() ? highest.value(0) : QVariant();
    return max.isNull() ? 0 : max.toInt() + 1;
}

int addCategory(fb::Connection &db, const QString &caption)
{
    const int key = nextKey(db, QStringLiteral("TPICCAT"), QStringLiteral("PICCATID"));
    fb::Statement insert(db, QStringLiteral("insert into TPICCAT (PICCATID, CAPTION) values (:ID, :CAPTION)"));
    insert.setParam(QStringLiteral("ID"), key);
    insert.setParam(QStringLiteral("CAPTION"), caption);
    insert.execute();
    return key;
}

void link(fb::Connection &db, const QString &table, const QString &ownerColumn, const QVariant &owner, int picture,
          const QString &description)
{
    fb::Statement insert(db, QStringLiteral("insert into %1 (ID, %2, PIC_KEY, DESCR) values (:ID, :OWNER, :PIC, :DESCR)")
                                 .arg(table, ownerColumn));
    insert.setParam(QStringLiteral("ID"), nextKey(db, table, QStringLiteral("ID")));
    insert.setParam(QStringLiteral("OWNER"), owner);
    insert.setParam(QStringLiteral("PIC"), picture);
    insert.setParam(QStringLiteral("DESCR"), description);
    insert.execute();
}

int store(fb::Connection &db, const QString &name, const QString &description, int category, const QImage &picture)
{
    NewPicture row;
    row.name = name;
    row.description = description;
    row.copyright = kCopyright;
    row.category = category;
    // Encodes at quality 80 and returns the key PictureStore::add gives back, which callers store
    // as PIC_KEY.
    return PictureStore(db).add(row, PreparedPicture::fromBytes(image::encodeJpeg(picture, kQuality)));
}

void storeCrystals(fb::Connection &db, int category)
{
    fb::Statement mineral(db, QStringLiteral("select MINKEY, SYSTEM from THAUPTMINERAL where HMINNAME = :NAME"));
    for (const Crystal &crystal : kCrystals) {
        const QString name = QString::fromUtf8(crystal.mineral);
        mineral.setParam(QStringLiteral("NAME"), name);
        mineral.execute();
        if (!mineral.fetch())
            continue;
        const QVariant key = mineral.value(0);
        const QString system = mineral.value(1).toString();
        // Key and system are copied out first; the cursor is closed before the picture and link
        // statements run on the same connection.
        mineral.close();
        const int picture = store(db, name + QStringLiteral(" – Kristallform"), formName(crystal.form), category, drawCrystal(crystal, system));
        link(db, QStringLiteral("T_MIN_PIC_LINK"), QStringLiteral("MIN_KEY"), key, picture, QStringLiteral("Idealisierte Kristallform"));
    }
}

void storeLocalities(fb::Connection &db, int category)
{
    const CantonMap map;
    // Only localities with both coordinates; FO_KOORD1 is passed as east and FO_KOORD6 as north.
    fb::Statement localities(db, QStringLiteral("select FO_KEY, FO_FUNDORT, FO_KANTON, FO_KOORD1, FO_KOORD6, FO_HOEHE from TFUNDORT "
                                                "where FO_KOORD1 is not null and FO_KOORD6 is not null order by FO_KEY"));
    localities.execute();
    struct Row {
        QVariant key;
        QString name, canton;
        double east, north;
        QVariant height;
    };
    std::vector<Row> rows;
    // At most the first 20 by FO_KEY; all are read and the cursor closed before any picture is
    // stored.
    while (rows.size() < 20 && localities.fetch())
        rows.push_back({localities.value(0), localities.value(1).toString(), localities.value(2).toString(),
                        localities.value(3).toDouble(), localities.value(4).toDouble(), localities.value(5)});
    localities.close();
    for (const Row &row : rows) {
        const int picture = store(db, row.name + QStringLiteral(" – Lage"), QStringLiteral("Lage auf der Kantonskarte"), category,
                                  drawLocality(map, row.name, row.canton, row.east, row.north, row.height));
        link(db, QStringLiteral("T_FO_PIC_LINK"), QStringLiteral("FO_KEY"), row.key, picture, QStringLiteral("Lage auf der Kantonskarte"));
    }
}

} // namespace

void StoreDemoPictures(fb::Connection &db)
{
    // Crystal drawings go into a category named Stufarium and locality maps into one named
    // Fundorte; each addCategory call runs just before its pictures are stored.
    storeCrystals(db, addCategory(db, QStringLiteral("Stufarium")));
    storeLocalities(db, addCategory(db, QStringLiteral("Fundorte")));
    // Commits what has been stored so far while keeping the transaction open for the steps that
    // follow in it.
    db.commitRetaining();
}
