#include "core/DemoCollection.h"

#include "core/DemoLayout.h"
#include "core/Engine.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "platform/image/JpegEncoder.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

namespace {

using namespace demolayout;

enum class Habit { Prism, Octahedron, Rosette, Cube, Crust };

// A specimen photographed for the collection: its item key, the picture's name and what it shows.
struct Photo {
    int item;
    const char *name;
    Habit habit;
    QColor crystal;
    QColor matrix;
    int seed;
};

const Photo Photos[] = {
    {1, "Bergkristall-Gruppe, Planggenstock", Habit::Prism, QColor(225, 235, 240), QColor(120, 118, 112), 11},
    {1, "Bergkristall-Gruppe, Rückseite", Habit::Prism, QColor(215, 228, 236), QColor(110, 108, 104), 12},
    {2, "Rauchquarz-Spitze, Tiefengletscher", Habit::Prism, QColor(92, 70, 52), QColor(135, 130, 122), 21},
    {4, "Eisenrose, Piz Cavradi", Habit::Rosette, QColor(60, 62, 70), QColor(200, 200, 196), 41},
    {8, "Rosa Fluorit, Göscheneralp", Habit::Octahedron, QColor(236, 150, 170), QColor(96, 84, 72), 81},
    {14, "Realgar auf Dolomit, Lengenbach", Habit::Crust, QColor(200, 40, 30), QColor(236, 232, 222), 141},
    {19, "Pyrit-Würfel, Lengenbach", Habit::Cube, QColor(196, 170, 92), QColor(232, 228, 218), 191},
    {20, "Freigold in Quarz, Gondo", Habit::Crust, QColor(230, 180, 40), QColor(238, 236, 230), 201},
};

int nextKey(fb::Connection &db, const QString &table, const QString &column)
{
    fb::Statement max(db, QStringLiteral("select max(%1) from %2").arg(column, table));
    max.execute();
    return max.fetch() && !max.value(0).isNull() ? max.value(0).toInt() + 1 : 0;
}

// A rock of irregular outline across the lower part of the picture.
void drawMatrix(QPainter &p, const QRectF &area, const QColor &colour, QRandomGenerator &random)
{
    QPainterPath rock;
    const int points = 14;
    for (int i = 0; i <= points; ++i) {
        const double angle = M_PI * i / points;
        const double radius = 0.85 + 0.15 * random.generateDouble();
        const QPointF point(area.center().x() - std::cos(angle) * area.width() / 2 * radius,
                            area.bottom() - std::sin(angle) * area.height() * radius);
        i == 0 ? rock.moveTo(point) : rock.lineTo(point);
    }
    rock.closeSubpath();
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, colour.lighter(125));
    shade.setColorAt(1, colour.darker(160));
    p.setPen(QPen(colour.darker(200), 3));
    p.setBrush(shade);
    p.drawPath(rock);
    // Grains of the rock.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 900; ++i) {
        const QPointF grain(area.left() + random.bounded(area.width()), area.top() + random.bounded(area.height()));
        if (rock.contains(grain)) {
            p.setBrush(random.bounded(2) ? colour.lighter(110 + random.bounded(40)) : colour.darker(110 + random.bounded(40)));
            p.drawEllipse(grain, 3 + random.bounded(5.0), 3 + random.bounded(5.0));
        }
    }
}

// One crystal with light and dark faces: a hexagonal prism with its point, an octahedron, a cube.
void drawCrystal(QPainter &p, Habit habit, QPointF base, double size, double tilt, const QColor &colour)
{
    p.save();
    p.translate(base);
    p.rotate(tilt);
    p.setPen(QPen(colour.darker(170), 2));
    const auto face = [&](std::initializer_list<QPointF> corners, int light) {
        p.setBrush(light >= 100 ? colour.lighter(light) : colour.darker(200 - light));
        p.drawPolygon(QPolygonF(corners));
    };
    const double w = size * 0.32;
    switch (habit) {
    case Habit::Prism:
        face({{-w, 0}, {-w, -size}, {-w * 0.35, -size * 1.05}, {-w * 0.35, 0}}, 90);
        face({{-w * 0.35, 0}, {-w * 0.35, -size * 1.05}, {w * 0.35, -size * 1.05}, {w * 0.35, 0}}, 125);
        face({{w * 0.35, 0}, {w * 0.35, -size * 1.05}, {w, -size}, {w, 0}}, 75);
        face({{-w, -size}, {0, -size * 1.45}, {-w * 0.35, -size * 1.05}}, 115);
        face({{-w * 0.35, -size * 1.05}, {0, -size * 1.45}, {w * 0.35, -size * 1.05}}, 140);
        face({{w * 0.35, -size * 1.05}, {0, -size * 1.45}, {w, -size}}, 95);
        break;
    case Habit::Octahedron:
        face({{-size * 0.5, -size * 0.5}, {0, -size * 1.1}, {0, -size * 0.35}}, 135);
        face({{0, -size * 0.35}, {0, -size * 1.1}, {size * 0.5, -size * 0.5}}, 100);
        face({{-size * 0.5, -size * 0.5}, {0, -size * 0.35}, {0, 0}}, 85);
        face({{0, -size * 0.35}, {size * 0.5, -size * 0.5}, {0, 0}}, 70);
        break;
    case Habit::Cube:
        face({{-w, -w * 0.4}, {0, -w * 0.9}, {w, -w * 0.4}, {0, 0}}, 140);
        face({{-w, -w * 0.4}, {0, 0}, {0, w * 1.3}, {-w, w * 0.8}}, 95);
        face({{0, 0}, {w, -w * 0.4}, {w, w * 0.8}, {0, w * 1.3}}, 75);
        break;
    case Habit::Rosette:
        for (int leaf = 0; leaf < 9; ++leaf) {
            p.save();
            p.rotate(leaf * 40);
            face({{0, 0}, {-size * 0.12, -size * 0.55}, {0, -size * 0.62}, {size * 0.12, -size * 0.55}}, leaf % 2 ? 130 : 85);
            p.restore();
        }
        break;
    case Habit::Crust:
        p.setBrush(colour);
        p.drawEllipse(QPointF(0, 0), size * 0.22, size * 0.14);
        break;
    }
    p.restore();
}

// A studio photograph of a specimen: backdrop, rock, crystals and a 1 cm scale bar. No text: the demo
// is also made where no fonts can be loaded (the command line without a display).
QImage photograph(const Photo &photo)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator random(static_cast<quint32>(photo.seed));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient backdrop(QPointF(800, 450), 1100);
    backdrop.setColorAt(0, QColor(92, 96, 104));
    backdrop.setColorAt(1, QColor(22, 24, 28));
    p.fillRect(image.rect(), backdrop);

    const QRectF rock(260, 640, 1080, 420);
    drawMatrix(p, rock, photo.matrix, random);
    const int crystals = photo.habit == Habit::Crust ? 60 : photo.habit == Habit::Rosette ? 3 : 7;
    for (int i = 0; i < crystals; ++i) {
        const QPointF base(rock.left() + 160 + random.bounded(rock.width() - 320), rock.top() + 60 + random.bounded(120.0));
        const double size = photo.habit == Habit::Crust ? 60 + random.bounded(60.0) : 170 + random.bounded(230.0);
        drawCrystal(p, photo.habit, base, size, -35 + random.bounded(70.0), photo.crystal);
    }

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(QRectF(90, 1110, 200, 14));
    return image;
}

void storePictures(fb::Connection &db)
{
    const int category = nextKey(db, QStringLiteral("TPICCAT"), QStringLiteral("PICCATID"));
    fb::Statement addCategory(db, QStringLiteral("insert into TPICCAT (PICCATID, CAPTION) values (:id, 'Eigene Stufarium')"));
    addCategory.setParam(QStringLiteral("id"), category);
    addCategory.execute();

    fb::Statement picture(db, QStringLiteral("insert into TPIC (PICKEY, PIC_NAME, PIC_DESC, ERSTELLT_AM, MUTIERT_AM, PIC_CONTENT, "
                                             "PIC_TYPE, PIC_THUMB, COPYRIGHT, PICCATID) values (:key, :name, :descr, :now, :now, "
                                             ":content, 'jpg', :thumb, 'Stufarium Demo', :cat)"));
    fb::Statement link(db, QStringLiteral("insert into T_SAMMLUNG_PIC_LINK (ID, PIC_KEY, SAMMLUNG_ITEM_KEY, DESCR) "
                                          "values (:id, :pic, :item, :descr)"));
    int key = nextKey(db, QStringLiteral("TPIC"), QStringLiteral("PICKEY"));
    int id = nextKey(db, QStringLiteral("T_SAMMLUNG_PIC_LINK"), QStringLiteral("ID"));
    for (const Photo &photo : Photos) {
        const QByteArray content = image::encodeJpeg(photograph(photo), 90);
        const QString name = QString::fromUtf8(photo.name);
        picture.setParam(QStringLiteral("key"), key);
        picture.setParam(QStringLiteral("name"), name);
        picture.setParam(QStringLiteral("descr"), QStringLiteral("Aufnahme aus der eigenen Sammlung"));
        picture.setParam(QStringLiteral("now"), QDateTime::currentDateTime());
        picture.setParam(QStringLiteral("content"), content);
        picture.setParam(QStringLiteral("thumb"), TEngine::MakeThumbnail(content));
        picture.setParam(QStringLiteral("cat"), category);
        picture.execute();
        link.setParam(QStringLiteral("id"), id++);
        link.setParam(QStringLiteral("pic"), key++);
        link.setParam(QStringLiteral("item"), photo.item);
        link.setParam(QStringLiteral("descr"), name.contains(QStringLiteral("Rückseite")) ? QStringLiteral("Rückseite mit Matrix")
                                                                                           : QStringLiteral("Ansicht von vorn"));
        link.execute();
    }
}

DemoReport markedMinerals()
{
    DemoLayout l(QStringLiteral("Markierte Mineralien"), QStringLiteral("Die in der Spalte „M“ markierten Mineralien"));
    l.table(QStringLiteral("Markierte Mineralien"),
            {{QStringLiteral("Mineral"), {0, 0, 55, 5}},
             {QStringLiteral("Formel"), {56, 0, 52, 5}},
             {QStringLiteral("Kristallsystem"), {109, 0, 35, 5}},
             {QStringLiteral("Farbe"), {145, 0, 35, 5}}},
            S1, QStringLiteral("MasterData1"),
            {QStringLiteral("HMINNAME"), QStringLiteral("FORMEL"), QStringLiteral("SYSTEM"), QStringLiteral("FARBE")},
            QStringLiteral("Markierte Mineralien"));
    DemoReport r;
    r.name = QStringLiteral("Markierte Mineralien");
    r.category = QStringLiteral("Mineralien");
    r.description = QStringLiteral("Die markierten Mineralien mit Formel, Kristallsystem und Farbe, z. B. als Suchliste für die Börse.");
    r.sql1 = QStringLiteral("select M.HMINNAME, M.FORMEL, M.SYSTEM, M.FARBE from THAUPTMINERAL M "
                            "where exists (select 1 from T_MARK_MIN K where K.MINKEY = M.MINKEY) order by M.HMINNAME");
    r.layout = l.bytes();
    r.forMinerals = true;
    return r;
}

DemoReport markedLocalities()
{
    DemoLayout l(QStringLiteral("Markierte Fundorte"), QStringLiteral("Die in der Spalte „M“ markierten Fundorte"));
    l.table(QStringLiteral("Markierte Fundorte"),
            {{QStringLiteral("Fundort"), {0, 0, 62, 5}},
             {QStringLiteral("Region"), {63, 0, 40, 5}},
             {QStringLiteral("Kanton"), {104, 0, 14, 5}},
             {QStringLiteral("Karte"), {119, 0, 40, 5}},
             {QStringLiteral("Höhe m"), {160, 0, 20, 5}}},
            S1, QStringLiteral("MasterData1"),
            {QStringLiteral("FO_FUNDORT"), QStringLiteral("FO_REGION"), QStringLiteral("FO_KANTON"), QStringLiteral("KARTE"),
             QStringLiteral("FO_HOEHE")},
            QStringLiteral("Markierte Fundorte"));
    DemoReport r;
    r.name = QStringLiteral("Markierte Fundorte");
    r.category = QStringLiteral("Fundorte");
    r.description = QStringLiteral("Die markierten Fundorte mit Region, Kanton, Landeskarte und Höhe, z. B. zur Planung einer Tour.");
    r.sql1 = QStringLiteral("select F.FO_FUNDORT, F.FO_REGION, F.FO_KANTON, F.FO_HOEHE, "
                            "trim(F.FO_KARTE || ' ' || coalesce(T.KARTENNAME, '')) as KARTE from TFUNDORT F "
                            "left join TKARTE T on T.KARTKEY = F.FO_KARTE "
                            "where exists (select 1 from T_MARK_FO K where K.FO_KEY = F.FO_KEY) order by F.FO_FUNDORT");
    r.layout = l.bytes();
    r.forLocalities = true;
    return r;
}

const QString ItemsOfCollections = QStringLiteral(
    "select S.SAMMLUNGKEY, S.CAPTION as SAMMLUNG, I.SAMMLUNG_ITEM_KEY, I.CAPTION, M.HMINNAME, F.FO_FUNDORT, F.FO_KANTON, "
    "I.EKDATE, I.EKPREIS, I.BREITE, I.LAENGE, I.HOEHE, I.GEWICHT "
    "from TSAMMLUNG_ITEM I join TSAMMLUNG S on S.SAMMLUNGKEY = I.SAMMLUNGKEY "
    "left join THAUPTMINERAL M on M.MINKEY = I.MINKEY left join TFUNDORT F on F.FO_KEY = I.FO_KEY ");

DemoReport collectionCatalogue()
{
    DemoLayout l(QStringLiteral("Sammlungskatalog"), QStringLiteral("Alle Sammlungsstücke je Sammlung, mit Einkaufspreis und Summen"));
    const Columns columns = {{QStringLiteral("Nr."), {0, 0, 10, 5}},
                             {QStringLiteral("Sammlungsstück"), {12, 0, 52, 5}},
                             {QStringLiteral("Mineral"), {65, 0, 30, 5}},
                             {QStringLiteral("Fundort"), {96, 0, 50, 5}},
                             {QStringLiteral("Gekauft"), {147, 0, 14, 5}},
                             {QStringLiteral("CHF"), {162, 0, 18, 5}}};
    Band &header = l.band(BandKind::Header, QStringLiteral("Header1"), 8);
    header.reprintOnNewPage = true;
    l.captions(header, 1, columns);
    Band &group = l.band(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), 10);
    group.condition = S1 + QStringLiteral(".\"SAMMLUNGKEY\"");
    group.outlineText = field(S1, "SAMMLUNG");
    l.text(group, field(S1, "SAMMLUNG"), {0, 3, Width, 6}, 11, true).font.color = Accent;
    Band &rows = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 6, S1);
    rows.outlineText = field(S1, "CAPTION");
    l.cells(rows, valuesIn(columns, S1,
                           {QStringLiteral("SAMMLUNG_ITEM_KEY"), QStringLiteral("CAPTION"), QStringLiteral("HMINNAME"),
                            QStringLiteral("FO_FUNDORT"), QStringLiteral("EKDATE"), QStringLiteral("EKPREIS")}));
    const DisplayFormat money{DisplayFormat::Kind::Numeric, QStringLiteral("%.2f")};
    const DisplayFormat year{DisplayFormat::Kind::DateTime, QStringLiteral("yyyy")};
    for (const auto &object : rows.objects)
        if (auto *text = dynamic_cast<TextObject *>(object.get())) {
            if (text->text.contains(QStringLiteral("EKPREIS")))
                text->format = money;
            else if (text->text.contains(QStringLiteral("EKDATE")))
                text->format = year;
        }
    Band &groupFooter = l.band(BandKind::GroupFooter, QStringLiteral("GroupFooter1"), 8);
    l.text(groupFooter, QStringLiteral("Stücke: [COUNT(MasterData1)]"), {0, 1, 80, 5}, 8.5).font.color = Muted;
    TextObject &groupSum = l.text(groupFooter, QStringLiteral("Summe CHF [SUM(<%1.\"EKPREIS\">, MasterData1)]").arg(S1),
                                  {100, 1, 80, 5}, 8.5, true);
    groupSum.hAlign = HAlign::Right;
    groupSum.format = money;
    Band &summary = l.band(BandKind::ReportSummary, QStringLiteral("ReportSummary1"), 12);
    l.line(summary, 2, 0.4, Accent);
    l.text(summary, QStringLiteral("Sammlungsstücke: [COUNT(MasterData1)]"), {0, 3.5, 90, 5}, 10, true);
    TextObject &total = l.text(summary, QStringLiteral("Gesamtwert (Einkauf) CHF [SUM(<%1.\"EKPREIS\">, MasterData1)]").arg(S1),
                               {90, 3.5, 90, 5}, 10, true);
    total.hAlign = HAlign::Right;
    total.format = money;

    DemoReport r;
    r.name = QStringLiteral("Sammlungskatalog");
    r.category = QStringLiteral("Sammlungen");
    r.description = QStringLiteral("Alle Sammlungsstücke nach Sammlung, mit Mineral, Fundort, Kaufjahr und Preis; Summen je Sammlung "
                                   "und gesamt, z. B. für die Versicherung.");
    r.sql1 = ItemsOfCollections + QStringLiteral("order by S.CAPTION, S.SAMMLUNGKEY, I.CAPTION");
    r.layout = l.bytes();
    r.forCollections = true;
    return r;
}

DemoReport specimenLabels()
{
    DemoLayout l(QStringLiteral("Sammlungsetiketten"), QStringLiteral("Etiketten zum Ausschneiden, mit QR-Code von Sammlung und Nummer"));
    const double width = l.splitIntoColumns(2, 8);
    Band &label = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 36, S1);
    label.outlineText = field(S1, "CAPTION");
    auto frame = std::make_unique<ShapeObject>();
    frame->name = QStringLiteral("LabelFrame");
    frame->geometry = QRectF(0, 1, width, 33);
    frame->frame.width = 0.3;
    frame->frame.color = Muted;
    label.objects.push_back(std::move(frame));
    const double text = width - 30;
    l.text(label, field(S1, "HMINNAME"), {3, 3, text, 6}, 11, true).font.color = Accent;
    l.text(label, field(S1, "CAPTION"), {3, 9.5, text, 9}, 8.5);
    l.text(label, field(S1, "FO_FUNDORT") + QStringLiteral(" (") + field(S1, "FO_KANTON") + QStringLiteral(")"), {3, 19, text, 9}, 8.5);
    TextObject &number = l.text(label, field(S1, "SAMMLUNG") + QStringLiteral(" · Nr. ") + field(S1, "SAMMLUNG_ITEM_KEY"),
                                {3, 28.5, text, 5}, 7.5);
    number.font.color = Muted;
    BarcodeObject &code = l.barcode(label, QStringLiteral("QRCode"),
                                    QStringLiteral("Sammlung ") + field(S1, "SAMMLUNG") + QStringLiteral(" Nr. ")
                                        + field(S1, "SAMMLUNG_ITEM_KEY"),
                                    {width - 26, 4, 23, 23});
    code.showText = false;

    DemoReport r;
    r.name = QStringLiteral("Sammlungsetiketten");
    r.category = QStringLiteral("Sammlungen");
    r.description = QStringLiteral("Eine Etikette je Sammlungsstück, zwei Spalten je Seite; der QR-Code nennt Sammlung und Nummer.");
    r.sql1 = ItemsOfCollections + QStringLiteral("order by S.CAPTION, I.SAMMLUNG_ITEM_KEY");
    r.layout = l.bytes();
    r.forCollections = true;
    return r;
}

// The name of an address as one line: first name and surname, or the firm alone.
const QString AddressName = QStringLiteral("trim(coalesce(A.VORNAME || ' ', '') || coalesce(A.NACHNAME, '')) as NAME");
const QString AddressColumns = QStringLiteral("A.ADRESSNUMMER, A.ANREDE, ") + AddressName
                               + QStringLiteral(", A.STRASSE, A.ADRESSZUSATZ, trim(A.PLZ || ' ' || A.ORT) as PLZ_ORT, A.LAND ");

DemoReport addressSheet()
{
    DemoLayout l(QStringLiteral("Adressblatt"), QStringLiteral("Eine Adresse mit ihren Gruppen und den Sammlungsstücken von ihr"));
    Band &sheet = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 44, S1);
    l.text(sheet, field(S1, "NAME"), {0, 1, Width, 8}, 14, true).font.color = Accent;
    l.labelled(sheet, 0, 11, QStringLiteral("Adresse:"), field(S1, "STRASSE") + QStringLiteral(", ") + field(S1, "PLZ_ORT"), Width - 32);
    l.labelled(sheet, 0, 17, QStringLiteral("Telefon:"), field(S1, "TEL_P"));
    l.labelled(sheet, 95, 17, QStringLiteral("Mobil:"), field(S1, "TEL_N"), 53);
    l.labelled(sheet, 0, 23, QStringLiteral("E-Mail:"), field(S1, "EMAIL"), Width - 32);
    l.labelled(sheet, 0, 29, QStringLiteral("Bemerkungen:"), field(S1, "BEMERKUNGEN"), Width - 32);
    l.labelled(sheet, 0, 37, QStringLiteral("Adress-Nr.:"), field(S1, "ADRESSNUMMER"));
    Band &groupsHeader = l.band(BandKind::Header, QStringLiteral("Header2"), 10);
    l.text(groupsHeader, QStringLiteral("Gruppen"), {0, 2, 120, 6}, 11, true).font.color = Accent;
    Band &groups = l.band(BandKind::MasterData, QStringLiteral("MasterData2"), 6, S2);
    l.text(groups, QStringLiteral("– ") + field(S2, "CAPTION"), {0, 0.5, Width, 5}, 9.5);
    l.table(QStringLiteral("Sammlungsstücke von dieser Adresse"),
            {{QStringLiteral("Nr."), {0, 0, 10, 5}},
             {QStringLiteral("Sammlungsstück"), {12, 0, 70, 5}},
             {QStringLiteral("Sammlung"), {83, 0, 60, 5}},
             {QStringLiteral("Gekauft"), {144, 0, 16, 5}},
             {QStringLiteral("CHF"), {161, 0, 19, 5}}},
            S3, QStringLiteral("MasterData3"),
            {QStringLiteral("SAMMLUNG_ITEM_KEY"), QStringLiteral("CAPTION"), QStringLiteral("SAMMLUNG"), QStringLiteral("EKDATE"),
             QStringLiteral("EKPREIS")},
            QStringLiteral("Stücke von dieser Adresse"));

    DemoReport r;
    r.name = QStringLiteral("Adressblatt");
    r.category = QStringLiteral("Adressen");
    r.description = QStringLiteral("Die aktuelle Adresse mit Telefon, E-Mail und Gruppen; dazu die Sammlungsstücke, die von ihr "
                                   "gekauft oder getauscht wurden.");
    r.sql1 = QStringLiteral("select ") + AddressColumns
             + QStringLiteral(", A.TEL_P, A.TEL_N, A.EMAIL, A.BEMERKUNGEN from ADRESSEN A where A.ADRESSNUMMER = :AAdressnummer");
    r.sql2 = QStringLiteral("select T.CAPTION from ADRESSTYPLINK L join ADRESSTYP T on T.ADRESSTYPID = L.ADRESSTYPID "
                            "where L.ADRESSNUMMER = :AAdressnummer order by T.CAPTION");
    r.sql3 = QStringLiteral("select I.SAMMLUNG_ITEM_KEY, I.CAPTION, S.CAPTION as SAMMLUNG, extract(year from I.EKDATE) as EKDATE, "
                            "I.EKPREIS from TSAMMLUNG_ITEM I join TSAMMLUNG S on S.SAMMLUNGKEY = I.SAMMLUNGKEY "
                            "where I.EKADNR = :AAdressnummer order by I.EKDATE, I.SAMMLUNG_ITEM_KEY");
    r.layout = l.bytes();
    r.forAddresses = true;
    return r;
}

DemoReport addressesByGroup()
{
    DemoLayout l(QStringLiteral("Adressen nach Gruppe"), QStringLiteral("Alle Adressen jeder Gruppe, mit Ort und Telefon"));
    l.groupedList({{QStringLiteral("Name"), {0, 0, 62, 5}},
                   {QStringLiteral("Ort"), {63, 0, 50, 5}},
                   {QStringLiteral("Telefon"), {114, 0, 34, 5}},
                   {QStringLiteral("Nr."), {160, 0, 20, 5}}},
                  {QStringLiteral("NAME"), QStringLiteral("PLZ_ORT"), QStringLiteral("TEL_P"), QStringLiteral("ADRESSNUMMER")},
                  QStringLiteral("GRUPPE"), field(S1, "GRUPPE"), QStringLiteral("GRUPPE"), QStringLiteral("Adressen"),
                  QStringLiteral("Einträge in allen Gruppen"));

    DemoReport r;
    r.name = QStringLiteral("Adressen nach Gruppe");
    r.category = QStringLiteral("Adressen");
    r.description = QStringLiteral("Die Adressen je Gruppe (Händler, Tauschpartner, Strahler, Börsen, Museen); eine Adresse "
                                   "in mehreren Gruppen steht in jeder.");
    r.sql1 = QStringLiteral("select T.CAPTION as GRUPPE, ") + AddressColumns
             + QStringLiteral(", A.TEL_P from ADRESSTYPLINK L join ADRESSTYP T on T.ADRESSTYPID = L.ADRESSTYPID "
                              "join ADRESSEN A on A.ADRESSNUMMER = L.ADRESSNUMMER order by T.CAPTION, A.NACHNAME, A.VORNAME");
    r.layout = l.bytes();
    r.forAddresses = true;
    return r;
}

DemoReport addressLabels()
{
    DemoLayout l(QStringLiteral("Adressetiketten"), QStringLiteral("Etiketten aller aktiven Adressen, drei Spalten je Seite"));
    const double width = l.splitIntoColumns(3, 5);
    Band &label = l.band(BandKind::MasterData, QStringLiteral("MasterData1"), 33, S1);
    label.outlineText = field(S1, "NAME");
    auto frame = std::make_unique<ShapeObject>();
    frame->name = QStringLiteral("LabelFrame");
    frame->geometry = QRectF(0, 1, width, 31);
    frame->frame.width = 0.2;
    frame->frame.color = Muted;
    label.objects.push_back(std::move(frame));
    // Two lines for the name: the names of firms and museums are long.
    l.text(label, field(S1, "ANREDE"), {2, 2.5, width - 4, 5}, 9);
    l.text(label, field(S1, "NAME"), {2, 7.5, width - 4, 10}, 9.5, true);
    l.text(label, field(S1, "STRASSE"), {2, 17.5, width - 4, 5}, 9);
    l.text(label, field(S1, "PLZ_ORT"), {2, 22.5, width - 4, 5}, 9);
    l.text(label, field(S1, "LAND"), {2, 27.5, width - 4, 4.5}, 7.5).font.color = Muted;

    DemoReport r;
    r.name = QStringLiteral("Adressetiketten");
    r.category = QStringLiteral("Adressen");
    r.description = QStringLiteral("Eine Etikette je aktive Adresse, nach Postleitzahl, drei Spalten je Seite.");
    r.sql1 = QStringLiteral("select ") + AddressColumns
             + QStringLiteral("from ADRESSEN A where A.ADRESSE_IST_AKTIV = 1 order by A.PLZ, A.NACHNAME");
    r.layout = l.bytes();
    r.forAddresses = true;
    return r;
}

void storeReports(fb::Connection &db)
{
    int id = nextKey(db, QStringLiteral("TREPORT"), QStringLiteral("REPORTID"));
    for (const DemoReport &r : {markedMinerals(), markedLocalities(), collectionCatalogue(), specimenLabels(),
                                  addressSheet(), addressesByGroup(), addressLabels()}) {
        insertReport(db, id++, r);
        fb::Statement known(db, QStringLiteral("select 1 from TBERICHTCAT where CAPTION = :caption"));
        known.setParam(QStringLiteral("caption"), r.category);
        known.execute();
        if (known.fetch())
            continue;
        fb::Statement category(db, QStringLiteral("insert into TBERICHTCAT (ID, CAPTION) values (:id, :caption)"));
        category.setParam(QStringLiteral("id"), std::max(1, nextKey(db, QStringLiteral("TBERICHTCAT"), QStringLiteral("ID"))));
        category.setParam(QStringLiteral("caption"), r.category);
        category.execute();
    }
}

} // namespace

void StoreDemoCollection(fb::Connection &db)
{
    storePictures(db);
    storeReports(db);
}
