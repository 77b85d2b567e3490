/*
 * Builds report layouts in code for the tests. addBand, addText and addObject each create an
 * element, set the given properties, hand ownership to the page or band, and return a reference
 * for further settings. MasterDetailRows fills two in-memory data sources and binds them under
 * fixed names.
 */
#pragma once
// Small layouts built in code for the report tests.

#include "platform/report/DataSource.h"
#include "platform/report/ReportModel.h"

#include <QStringList>
#include <memory>
#include <ostream>

// These overloads sit in the namespace of QString, so gtest finds them by argument-dependent
// lookup.
QT_BEGIN_NAMESPACE
// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(" | ").toStdString() << ']'; }
QT_END_NAMESPACE

namespace reporttest {

using namespace report;

// The returned reference stays valid when more bands are added, because the vector moves only the
// owning pointers and not the band.
inline Band &addBand(ReportPage &page, BandKind kind, const QString &name, double height, const QString &dataSet = {})
{
    auto b = std::make_unique<Band>();
    b->kind = kind;
    b->name = name;
    b->height = height;
    b->dataSet = dataSet;
    page.bands.push_back(std::move(b));
    return *page.bands.back();
}

inline TextObject &addText(Band &band, const QString &name, const QString &text, QRectF geometry)
{
    auto t = std::make_unique<TextObject>();
    t->name = name;
    t->text = text;
    t->geometry = geometry;
    band.objects.push_back(std::move(t));
    return static_cast<TextObject &>(*band.objects.back());
}

template <class T> T &addObject(Band &band, const QString &name, QRectF geometry)
{
    auto o = std::make_unique<T>();
    o->name = name;
    o->geometry = geometry;
    band.objects.push_back(std::move(o));
    return static_cast<T &>(*band.objects.back());
}

inline ReportPage &firstPage(Report &r) { return *r.pages.front(); }

// Three master rows (K = 1 to 3), each with ten detail rows (K, D = "1-0" ...), bound as "M" and "D".
struct MasterDetailRows {
    MasterDetailRows()
    {
        for (int m = 1; m <= 3; ++m) {
            masters.addRow({m});
            for (int d = 0; d < 10; ++d)
                details.addRow({m, QStringLiteral("%1-%2").arg(m).arg(d)});
        }
        // sources keeps pointers to these members, so the struct must outlive every use of sources
        // and must not be copied for it.
        sources.bind("M", &masters);
        sources.bind("D", &details);
    }
    MemoryDataSource masters{QStringList{"K"}};
    MemoryDataSource details{QStringList{"K", "D"}};
    DataSources sources;
};

} // namespace reporttest
