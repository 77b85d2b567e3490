#pragma once
// Stored reports for the tests of the report buttons: a layout that prints one line per row of
// the first report dataset (its field TEXT), stored in TREPORT with a name, category and SQL1.

#include "core/MainData.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PreparedReport.h"

inline QByteArray lineLayout()
{
    auto layout = report::newReport();
    auto band = std::make_unique<report::Band>();
    band->name = QStringLiteral("MasterData1");
    band->dataSet = QStringLiteral("frDBDataSetReportSQL1");
    auto text = std::make_unique<report::TextObject>();
    text->name = QStringLiteral("Memo1");
    text->text = QStringLiteral("[frDBDataSetReportSQL1.\"TEXT\"]");
    text->geometry = QRectF(0, 0, 150, 6);
    band->objects.push_back(std::move(text));
    layout->pages.front()->bands.push_back(std::move(band));
    return report::saveLayout(*layout);
}

// Listed for localities (VIS_IN_FUNDORT = 1).
inline void storeLineReport(TMainDataModule &data, int id, const QString &name, const QString &sql1,
                            const QString &category = {})
{
    data.qryIB.setSql(QStringLiteral("insert into TREPORT (REPORTID, REPORTNAME, KATEGORY, SQL1, REPORT, VIS_IN_FUNDORT) "
                                     "values (:id, :name, :cat, :sql, :layout, 1)"));
    data.qryIB.setParam(QStringLiteral("id"), id);
    data.qryIB.setParam(QStringLiteral("name"), name);
    data.qryIB.setParam(QStringLiteral("cat"), category.isEmpty() ? QVariant() : QVariant(category));
    data.qryIB.setParam(QStringLiteral("sql"), sql1);
    data.qryIB.setParam(QStringLiteral("layout"), lineLayout());
    data.qryIB.execute();
    data.Commit();
}
