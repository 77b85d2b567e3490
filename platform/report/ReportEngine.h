#pragma once
// Prepares a layout with its data into pages.
//
//   report::DataSources sources;
//   sources.bind("frDBDataSetReportSQL1", &rows);
//   report::ReportEngine engine(sources, &scriptHost);   // host may be null: no general expressions
//   report::PreparedReport pages = engine.prepare(*layout);
//
// Before the first page, each visible dialog page of the layout is shown in order through the
// dialog host (the real forms unless one is given); the answers are the values of its controls
// while the pages are prepared. Cancelling a dialog throws ReportCancelled and prepares nothing.
//
// Bands follow the usual structure: report title, page header, column header, then per data band
// its Header, GroupHeaders (outermost first), the data band, its detail data bands, GroupFooters
// (innermost first) and Footer; column footer, page footer and report summary. A Footer belongs to
// the nearest data band above it that has none yet. Child bands follow the band that names them.
// A master band with detail bands whose details are all empty is left out unless printIfDetailEmpty.
// On a page of several columns the data bands with their headers, footers and children flow down the
// first column, then the next, then on to the next page; the column header and footer print in every
// column; title, page header and footer and summary span the width, the summary below the lowest column.
// Aggregates count the rows of their data band printed since the band holding them was last printed.
// A printed band with an outline text adds an entry to the outline, below the entry of the group
// header or data row that encloses it; the page's own bands (title, page header, ...) stay at the top.
// The layout's own queries (Report::queries) are found by name like bound sources, before them. A
// query opens through the QueryRunner when first needed, its parameters evaluated then; a data band
// bound to a query whose parameter values have changed since (they read a master's current row)
// opens it again before printing, so a query with ":KEY" = [Master."KEY"] lists each master's rows.
// Errors are ReportError with German text.

#include "platform/report/DataSource.h"
#include "platform/report/DialogHost.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/QueryRunner.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ScriptHost.h"

#include <QDateTime>

namespace report {

class ReportEngine {
public:
    // `dialogs` null: the layout's dialog pages are shown as real forms.
    explicit ReportEngine(const DataSources &sources, ScriptHost *script = nullptr, DialogHost *dialogs = nullptr);
    // The moment [Date] and [Time] show; the clock when not set.
    void setNow(const QDateTime &now) { now_ = now; }
    // Runs the layout's own queries; without one, a layout that uses a query cannot be prepared.
    void setQueryRunner(QueryRunner *runner) { queries_ = runner; }

    // The layout itself stays unchanged; scripts work on a copy.
    PreparedReport prepare(const Report &layout);

private:
    const DataSources &sources_;
    // Shows the visible dialog pages in order; throws ReportCancelled when one is cancelled.
    void askDialogs(std::vector<DialogPage> &dialogs);

    ScriptHost *script_;
    QueryRunner *queries_ = nullptr;
    DialogHost *dialogs_;
    QDateTime now_;
};

} // namespace report
