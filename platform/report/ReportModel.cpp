/*
 * Holds the lookups and page geometry of the layout model. Lookups by name ignore case and return
 * the first match in declaration order, or null when none matches. Page sizes are in millimetres
 * for the named papers.
 */
#include "platform/report/ReportModel.h"

#include "platform/report/LayoutFormat.h"

namespace report {

bool Band::isDataBand() const { return dataLevel() > 0; }

// Master, detail and subdetail bands get levels 1, 2 and 3; every other kind gets 0, so isDataBand
// is true only for those three.
int Band::dataLevel() const
{
    switch (kind) {
    case BandKind::MasterData: return 1;
    case BandKind::DetailData: return 2;
    case BandKind::SubdetailData: return 3;
    default: return 0;
    }
}

QSizeF ReportPage::size() const
{
    QSizeF s;
    switch (paper) {
    case PaperSize::A3: s = {297, 420}; break;
    case PaperSize::A4: s = {210, 297}; break;
    case PaperSize::A5: s = {148, 210}; break;
    case PaperSize::Letter: s = {215.9, 279.4}; break;
    case PaperSize::Legal: s = {215.9, 355.6}; break;
    case PaperSize::Custom: s = customSize; break;
    }
    // Landscape swaps the sides, so A4 becomes 297 × 210.
    return orientation == Orientation::Landscape ? s.transposed() : s;
}

double ReportPage::contentWidth() const { return size().width() - marginLeft - marginRight; }

double ReportPage::columnWidthInUse() const
{
    // A set column width wins over the even split below.
    if (columnWidth > 0)
        return columnWidth;
    // Fewer than one column counts as one. With content width 190, two columns and a gap of 10,
    // each column is (190 − 10) / 2 = 90; a negative result is clamped to 0.
    const int n = qMax(columns, 1);
    return qMax(0.0, (contentWidth() - (n - 1) * columnGap) / n);
}

// With those numbers, column 1 starts at 1 × (90 + 10) = 100 and column 0 at 0.
double ReportPage::columnLeft(int column) const { return column * (columnWidthInUse() + columnGap); }

Band *ReportPage::band(const QString &bandName) const
{
    for (const auto &b : bands)
        if (b->name.compare(bandName, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

DialogControl *DialogPage::control(const QString &controlName)
{
    for (DialogControl &c : controls)
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

ReportPage *Report::page(const QString &pageName) const
{
    for (const auto &p : pages)
        if (p->name.compare(pageName, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Band *Report::band(const QString &bandName) const
{
    // Pages are searched in order, so an earlier page's band hides a later one with the same name.
    for (const auto &p : pages)
        if (Band *b = p->band(bandName))
            return b;
    return nullptr;
}

ReportObject *Report::object(const QString &objectName) const
{
    for (const auto &p : pages)
        for (const auto &b : p->bands)
            for (const auto &o : b->objects)
                if (o->name.compare(objectName, Qt::CaseInsensitive) == 0)
                    return o.get();
    return nullptr;
}

const ReportQuery *Report::query(const QString &queryName) const
{
    for (const auto &q : queries)
        if (q.name.compare(queryName, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

// Copies by saving the layout and loading it back.
std::unique_ptr<Report> Report::clone() const { return loadLayout(saveLayout(*this)); }

std::unique_ptr<Report> newReport()
{
    auto r = std::make_unique<Report>();
    auto page = std::make_unique<ReportPage>();
    page->name = QStringLiteral("Page1");
    r->pages.push_back(std::move(page));
    return r;
}

} // namespace report
