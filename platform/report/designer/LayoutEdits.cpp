/*
 * Holds the layout helpers the designer's edits build on: names and German captions of band and
 * object kinds, unique names, defaults for new bands and objects, and grid arithmetic. uniqueName
 * and the make functions search the whole report through anyCarries, which checks pages, bands,
 * objects, dialog pages and controls alike, so a new name differs from every name found there.
 * Band order rests on bandRank, whose groups run from 0 to 6 with data bands and their headers and
 * footers all in rank 3. Nothing here changes the report; callers insert what these functions
 * return.
 */
#include "platform/report/designer/LayoutEdits.h"

#include <QStringList>
#include <cmath>

namespace report::designer {
namespace {

// The order of band groups on a page; the bands of the middle group keep the order the author gave.
int bandRank(BandKind kind)
{
    // Kinds not listed here (Header, GroupHeader, the data bands, GroupFooter, Footer, Child) all
    // share rank 3, between column header and column footer.
    switch (kind) {
    case BandKind::ReportTitle: return 0;
    case BandKind::PageHeader: return 1;
    case BandKind::ColumnHeader: return 2;
    case BandKind::ColumnFooter: return 4;
    case BandKind::ReportSummary: return 5;
    case BandKind::PageFooter: return 6;
    default: return 3;
    }
}

// Heights in millimetres for a new band of each kind; bands not listed get 8.
double defaultBandHeight(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle:
    case BandKind::ReportSummary: return 15;
    case BandKind::PageHeader:
    case BandKind::PageFooter: return 10;
    case BandKind::MasterData:
    case BandKind::DetailData:
    case BandKind::SubdetailData: return 6;
    default: return 8;
    }
}

bool anyCarries(const Report &report, const QString &name)
{
    // Pages, bands and objects are looked up first; the dialog names below are compared ignoring
    // case.
    if (report.page(name) || report.band(name) || report.object(name))
        return true;
    // Dialog pages and controls share the script's names with the pages, bands and objects.
    for (const DialogPage &d : report.dialogs) {
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        for (const DialogControl &c : d.controls)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

} // namespace

QString bandKindName(BandKind kind)
{
    // Indexed by the enum's value, so this list must follow BandKind from ReportTitle to Child;
    // the captions below keep the same order.
    static const QStringList names{"ReportTitle", "PageHeader", "ColumnHeader", "Header", "GroupHeader",
                                   "MasterData", "DetailData", "SubdetailData", "GroupFooter", "Footer",
                                   "ColumnFooter", "PageFooter", "ReportSummary", "Child"};
    return names.at(int(kind));
}

QString objectKindName(ReportObject::Kind kind)
{
    // Same order as ReportObject::Kind, from Memo for Text to Subreport.
    static const QStringList names{"Memo", "Picture", "Line", "Shape", "Barcode", "Rich", "Subreport"};
    return names.at(int(kind));
}

QString bandKindCaption(BandKind kind)
{
    static const QStringList captions{
        QStringLiteral("Berichtstitel"), QStringLiteral("Seitenkopf"), QStringLiteral("Spaltenkopf"),
        QStringLiteral("Kopfbereich"), QStringLiteral("Gruppenkopf"), QStringLiteral("Stammdaten"),
        QStringLiteral("Detaildaten"), QStringLiteral("Subdetaildaten"), QStringLiteral("Gruppenfuss"),
        QStringLiteral("Fussbereich"), QStringLiteral("Spaltenfuss"), QStringLiteral("Seitenfuss"),
        QStringLiteral("Berichtzusammenfassung"), QStringLiteral("Kind-Band")};
    return captions.at(int(kind));
}

QString objectKindCaption(ReportObject::Kind kind)
{
    static const QStringList captions{QStringLiteral("Text"),      QStringLiteral("Bild"),
                                      QStringLiteral("Linie"),     QStringLiteral("Form"),
                                      QStringLiteral("Strichcode"), QStringLiteral("Formatierter Text"),
                                      QStringLiteral("Unterbericht")};
    return captions.at(int(kind));
}

bool nameTaken(const Report &report, const QString &name) { return anyCarries(report, name); }

QString uniqueName(const Report &report, const QString &base)
{
    // Counts up from 1 and returns the first free name: with Memo1 and Memo2 taken, base Memo
    // yields Memo3; if only Memo2 exists, Memo1 comes back, so gaps are filled first.
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!nameTaken(report, name))
            return name;
    }
}

std::unique_ptr<Band> makeBand(const Report &report, BandKind kind)
{
    auto band = std::make_unique<Band>();
    band->kind = kind;
    band->name = uniqueName(report, bandKindName(kind));
    band->height = defaultBandHeight(kind);
    return band;
}

int bandInsertPosition(const ReportPage &page, BandKind kind, int selectedBand)
{
    const int rank = bandRank(kind);
    const int count = int(page.bands.size());
    // A band of the middle group goes right after a selected middle band, keeping the author's
    // order: in [PageHeader, MasterData, DetailData] with MasterData (1) selected, a new
    // GroupHeader lands at 2.
    if (rank == 3 && selectedBand >= 0 && selectedBand < count && bandRank(page.bands[size_t(selectedBand)]->kind) == 3)
        return selectedBand + 1;
    // Otherwise it goes after every band of its rank or lower: in [ReportTitle, MasterData,
    // PageFooter] a PageHeader lands at 1, a PageFooter at 3.
    int position = 0;
    while (position < count && bandRank(page.bands[size_t(position)]->kind) <= rank)
        ++position;
    return position;
}

std::unique_ptr<ReportObject> makeObject(const Report &report, ReportObject::Kind kind, QPointF at)
{
    std::unique_ptr<ReportObject> o;
    QSizeF size;
    switch (kind) {
    // Sizes are in millimetres; every kind gets its concrete object type here.
    case ReportObject::Kind::Text: o = std::make_unique<TextObject>(); size = {50, 5}; break;
    case ReportObject::Kind::Picture: o = std::make_unique<PictureObject>(); size = {30, 30}; break;
    // A line starts horizontal, 50 mm long with no height.
    case ReportObject::Kind::Line: o = std::make_unique<LineObject>(); size = {50, 0}; break;
    case ReportObject::Kind::Shape: {
        auto shape = std::make_unique<ShapeObject>();
        shape->frame.lines = FrameAll; // a shape without its outline would be invisible
        o = std::move(shape);
        size = {30, 15};
        break;
    }
    case ReportObject::Kind::Barcode: o = std::make_unique<BarcodeObject>(); size = {50, 15}; break;
    case ReportObject::Kind::RichText: o = std::make_unique<RichTextObject>(); size = {80, 20}; break;
    case ReportObject::Kind::Subreport: o = std::make_unique<SubreportObject>(); size = {80, 10}; break;
    }
    // Named and placed the same way whatever the kind, once the switch has made the object.
    o->name = uniqueName(report, objectKindName(kind));
    o->geometry = QRectF(at, size);
    return o;
}

QString fieldExpression(const QString &binding, const QString &field)
{
    // Binding Customers and field NAME give [Customers."NAME"].
    return QStringLiteral("[%1.\"%2\"]").arg(binding, field);
}

std::unique_ptr<TextObject> makeFieldText(const Report &report, const QString &binding, const QString &field, QPointF at)
{
    auto text = std::make_unique<TextObject>();
    text->name = uniqueName(report, objectKindName(ReportObject::Kind::Text));
    // Same 50 by 5 mm as a text object made with the tool.
    text->geometry = QRectF(at, QSizeF(50, 5));
    text->text = fieldExpression(binding, field);
    return text;
}

double snapToGrid(double value, double grid)
{
    // A grid of zero or less leaves the value as it is. Otherwise the nearest multiple wins: on a
    // grid of 5, 7.4 gives 5 and 7.6 gives 10.
    if (grid <= 0)
        return value;
    return std::round(value / grid) * grid;
}

double nextGridLine(double value, double grid, int direction)
{
    // A value a hair off a grid line counts as on it, so one step always moves one whole line.
    const double eps = 1e-6;
    // On a grid of 5, 12 steps up to 15 and down to 10; from 9.9999999, a hair below 10, steps is
    // 1.99999998, so the upward step gives floor(3.00000098) = 3, that is 15, not 10.
    const double steps = value / grid;
    return direction > 0 ? std::floor(steps + 1 + eps) * grid : std::ceil(steps - 1 - eps) * grid;
}

} // namespace report::designer
