#pragma once
// The house style of the demo reports: a layout builder (A4 with title block, page header and
// footer, tables, grouped lists, labelled sheets, bar codes, columns) and the stored report row.

#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportModel.h"

#include <QStringList>

namespace fb {
class Connection;
}

namespace demolayout {

using namespace report;

const QString S1 = QStringLiteral("frDBDataSetReportSQL1");
const QString S2 = QStringLiteral("frDBDataSetReportSQL2");
const QString S3 = QStringLiteral("frDBDataSetReportSQL3");

const QColor Accent(0x1f, 0x4e, 0x79);
const QColor Shade(0xe4, 0xec, 0xf4);
const QColor Muted(0x55, 0x55, 0x55);
constexpr double Width = 180; // A4 less 15 mm margins

inline QString field(const QString &source, const QString &name) { return QStringLiteral("[%1.\"%2\"]").arg(source, name); }

// Captions or values of a table, each with its box.
using Columns = std::vector<std::pair<QString, QRectF>>;

// The fields' values in the boxes of the captions, half a millimetre lower.
inline Columns valuesIn(const Columns &captions, const QString &source, const QStringList &fields)
{
    Columns values;
    for (size_t i = 0; i < captions.size(); ++i)
        values.emplace_back(field(source, fields.at(qsizetype(i))), captions[i].second.translated(0, 0.5));
    return values;
}

// The Swiss canton of a locality code, as a column of the report SQL.
const QString CantonName = QStringLiteral(
    "case FO_KANTON when 'AG' then 'Aargau' when 'AI' then 'Appenzell Innerrhoden' "
    "when 'AR' then 'Appenzell Ausserrhoden' when 'BE' then 'Bern' when 'BL' then 'Basel-Landschaft' "
    "when 'BS' then 'Basel-Stadt' when 'FR' then 'Freiburg' when 'GE' then 'Genf' when 'GL' then 'Glarus' "
    "when 'GR' then 'Graubünden' when 'JU' then 'Jura' when 'LU' then 'Luzern' when 'NE' then 'Neuenburg' "
    "when 'NW' then 'Nidwalden' when 'OW' then 'Obwalden' when 'SG' then 'St. Gallen' when 'SH' then 'Schaffhausen' "
    "when 'SO' then 'Solothurn' when 'SZ' then 'Schwyz' when 'TG' then 'Thurgau' when 'TI' then 'Tessin' "
    "when 'UR' then 'Uri' when 'VD' then 'Waadt' when 'VS' then 'Wallis' when 'ZG' then 'Zug' "
    "when 'ZH' then 'Zürich' else FO_KANTON end");

// A layout in the making: A4 portrait with 15 mm side margins, the house style of the demo reports
// (title block, page header with the date, page footer with the page numbers).
class DemoLayout {
public:
    DemoLayout(const QString &name, const QString &subtitle) : report_(newReport())
    {
        report_->name = name;
        page_ = report_->pages.front().get();
        page_->marginLeft = page_->marginRight = 15;
        page_->marginTop = page_->marginBottom = 12;

        // The title block opens the first page; the further pages carry a slim header instead.
        Band &header = band(BandKind::PageHeader, QStringLiteral("PageHeader1"), 9);
        header.printOnFirstPage = false;
        text(header, QStringLiteral("Stufarium · %1").arg(name), {0, 0, 120, 5}, 8).font.color = Muted;
        TextObject &date = text(header, QStringLiteral("gedruckt am [Date]"), {120, 0, 60, 5}, 8);
        date.hAlign = HAlign::Right;
        date.font.color = Muted;
        line(header, 6, 0.2, Muted);

        Band &title = band(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 22);
        TextObject &heading = text(title, name, {0, 1, 140, 9}, 18, true);
        heading.font.color = Accent;
        TextObject &printed = text(title, QStringLiteral("gedruckt am [Date]"), {140, 4, 40, 5}, 8);
        printed.hAlign = HAlign::Right;
        printed.font.color = Muted;
        text(title, subtitle, {0, 10.5, Width, 5}, 9).font.color = Muted;
        line(title, 18, 0.6, Accent);

        Band &footer = band(BandKind::PageFooter, QStringLiteral("PageFooter1"), 8);
        line(footer, 1, 0.2, Muted);
        text(footer, QStringLiteral("Stufarium – Mineralien und Fundorte der Schweiz"), {0, 2.5, 110, 5}, 7.5).font.color = Muted;
        TextObject &pages = text(footer, QStringLiteral("Seite [Page#] von [TotalPages#]"), {110, 2.5, 70, 5}, 8);
        pages.hAlign = HAlign::Right;
    }

    Band &band(BandKind kind, const QString &name, double height, const QString &dataSet = {})
    {
        auto b = std::make_unique<Band>();
        b->kind = kind;
        b->name = name;
        b->height = height;
        b->dataSet = dataSet;
        page_->bands.push_back(std::move(b));
        return *page_->bands.back();
    }

    TextObject &text(Band &band, const QString &content, QRectF geometry, double size = 9, bool bold = false)
    {
        auto t = std::make_unique<TextObject>();
        t->name = nextName(QStringLiteral("Memo"));
        t->text = content;
        t->geometry = geometry;
        t->font.size = size;
        t->font.bold = bold;
        t->wordWrap = true;
        band.objects.push_back(std::move(t));
        return static_cast<TextObject &>(*band.objects.back());
    }

    // A text that grows with its content and makes its band grow with it.
    TextObject &longText(Band &band, const QString &content, QRectF geometry, double size = 9)
    {
        TextObject &t = text(band, content, geometry, size);
        t.stretch = StretchMode::ActualHeight;
        band.stretch = true;
        return t;
    }

    void line(Band &band, double y, double width, const QColor &color, double length = Width)
    {
        auto l = std::make_unique<LineObject>();
        l->name = nextName(QStringLiteral("Line"));
        l->geometry = QRectF(0, y, length, 0);
        l->frame.width = width;
        l->frame.color = color;
        band.objects.push_back(std::move(l));
    }

    // Column captions on a shaded strip.
    void captions(Band &band, double y, const Columns &columns, double width = Width)
    {
        auto strip = std::make_unique<ShapeObject>();
        strip->name = nextName(QStringLiteral("Shape"));
        strip->geometry = QRectF(0, y, width, 6);
        strip->fill.style = FillStyle::Solid;
        strip->fill.color = Shade;
        strip->frame.width = 0;
        band.objects.push_back(std::move(strip));
        for (const auto &[caption, geometry] : columns)
            text(band, caption, geometry.translated(0, y + 0.6), 8.5, true).hAlign = geometry.width() < 22 ? HAlign::Right : HAlign::Left;
    }

    // A row of values below captions: same columns, numbers right-aligned in narrow columns. A long
    // value wraps within its column and the row grows with it, so nothing is cut off.
    void cells(Band &band, const Columns &columns)
    {
        for (const auto &[content, geometry] : columns)
            longText(band, content, geometry, 9).hAlign = geometry.width() < 22 ? HAlign::Right : HAlign::Left;
        band.objects.push_back(separator(band.height));
    }

    // A table of one source's rows: captions (repeated on further pages) below a heading, one band
    // of cells in the same columns, and the row count under it.
    void table(const QString &heading, const Columns &columns, const QString &source, const QString &rowsBand,
               const QStringList &fields, const QString &countText)
    {
        Band &header = band(BandKind::Header, QStringLiteral("Header1"), 16);
        header.reprintOnNewPage = true;
        text(header, heading, {0, 2, 120, 6}, 11, true).font.color = Accent;
        captions(header, 9, columns);
        Band &rows = band(BandKind::MasterData, rowsBand, 6, source);
        rows.outlineText = field(source, fields.first());
        cells(rows, valuesIn(columns, source, fields));
        Band &footer = band(BandKind::Footer, QStringLiteral("Footer1"), 8);
        text(footer, QStringLiteral("%1: [COUNT(%2)]").arg(countText, rowsBand), {0, 1.5, 80, 5}, 9, true);
    }

    // A list of the first report dataset's rows under repeated captions, grouped by `groupField`
    // with a heading per group, a count per group and one for the whole list.
    void groupedList(const Columns &columns, const QStringList &fields, const QString &groupField, const QString &heading,
                     const QString &groupOutline, const QString &groupCount, const QString &totalCount)
    {
        Band &header = band(BandKind::Header, QStringLiteral("Header1"), 8);
        header.reprintOnNewPage = true;
        captions(header, 1, columns);
        Band &group = band(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), 10);
        group.condition = S1 + QStringLiteral(".\"%1\"").arg(groupField);
        group.outlineText = field(S1, groupOutline);
        text(group, heading, {0, 3, Width, 6}, 11, true).font.color = Accent;
        Band &rows = band(BandKind::MasterData, QStringLiteral("MasterData1"), 6, S1);
        rows.outlineText = field(S1, fields.first());
        cells(rows, valuesIn(columns, S1, fields));
        Band &groupFooter = band(BandKind::GroupFooter, QStringLiteral("GroupFooter1"), 7);
        text(groupFooter, QStringLiteral("%1: [COUNT(MasterData1)]").arg(groupCount), {0, 1, 80, 5}, 8.5).font.color = Muted;
        Band &summary = band(BandKind::ReportSummary, QStringLiteral("ReportSummary1"), 10);
        line(summary, 2, 0.4, Accent);
        text(summary, QStringLiteral("%1: [COUNT(MasterData1)]").arg(totalCount), {0, 3.5, 120, 5}, 10, true);
    }

    // "Label:" and its value on one line of a sheet; a long value takes more lines and moves what
    // stands below it down.
    void labelled(Band &band, double x, double y, const QString &label, const QString &value, double valueWidth = 60)
    {
        text(band, label, {x, y, 32, 5}, 8.5).font.color = Muted;
        longText(band, value, {x + 32, y, valueWidth, 5}, 9.5);
    }

    BarcodeObject &barcode(Band &band, const QString &symbology, const QString &content, QRectF geometry)
    {
        auto b = std::make_unique<BarcodeObject>();
        b->name = nextName(QStringLiteral("Barcode"));
        b->symbology = symbology;
        b->text = content;
        b->geometry = geometry;
        band.objects.push_back(std::move(b));
        return static_cast<BarcodeObject &>(*band.objects.back());
    }

    RichTextObject &richText(Band &band, const QString &dataSet, const QString &dataField, QRectF geometry)
    {
        auto r = std::make_unique<RichTextObject>();
        r->name = nextName(QStringLiteral("Rich"));
        r->dataSet = dataSet;
        r->dataField = dataField;
        r->geometry = geometry;
        r->stretch = StretchMode::ActualHeight;
        band.stretch = true;
        band.objects.push_back(std::move(r));
        return static_cast<RichTextObject &>(*band.objects.back());
    }

    // The page in `count` columns `gap` apart; the width of each.
    double splitIntoColumns(int count, double gap)
    {
        page_->columns = count;
        page_->columnGap = gap;
        return page_->columnWidthInUse();
    }

    QByteArray bytes() const { return saveLayout(*report_); }
    Report &report() { return *report_; }

private:
    QString nextName(const QString &kind) { return kind + QString::number(++objects_); }

    std::unique_ptr<ReportObject> separator(double bandHeight)
    {
        auto l = std::make_unique<LineObject>();
        l->name = nextName(QStringLiteral("Line"));
        l->geometry = QRectF(0, bandHeight - 0.1, Width, 0);
        l->frame.width = 0.1;
        l->frame.color = QColor(0xc8, 0xc8, 0xc8);
        return l;
    }

    std::unique_ptr<Report> report_;
    ReportPage *page_;
    int objects_ = 0;
};

struct DemoReport {
    QString name;
    QString category;
    QString description;
    QString sql1, sql2, sql3;
    QByteArray layout;
    bool forLocalities = false;
    bool forMinerals = false;
    bool forCollections = false;
    bool forAddresses = false;
};

// Stores one report row (its flags for localities, minerals, collections and addresses as given) in the transaction.
void insertReport(fb::Connection &db, int id, const DemoReport &r);

} // namespace demolayout
