#pragma once
// Pure edits of a layout that the designer makes: names for new bands and objects, where a new band
// goes, the objects a tool creates, and the grid.

#include "platform/report/ReportModel.h"

#include <QPointF>
#include <QString>
#include <memory>

namespace report::designer {

// The kind's name as layouts and report authors write it ("MasterData", "Memo").
QString bandKindName(BandKind kind);
QString objectKindName(ReportObject::Kind kind);
// German captions for menus and the property editor.
QString bandKindCaption(BandKind kind);
QString objectKindCaption(ReportObject::Kind kind);

inline constexpr int BandKindCount = int(BandKind::Child) + 1;
inline constexpr int ObjectKindCount = int(ReportObject::Kind::Subreport) + 1;

// Whether a page, band, object, dialog page or control carries the name (case ignored).
bool nameTaken(const Report &report, const QString &name);
// `base` followed by the lowest number from 1 that no page, band, object, dialog page or control carries
// (names compared without regard to case, as the engine finds them).
QString uniqueName(const Report &report, const QString &base);

std::unique_ptr<Band> makeBand(const Report &report, BandKind kind);
// Where a new band of that kind goes in the page's list: title and page header on top, page footer
// at the bottom, data bands and their headers after the selected one of their group (-1: none).
int bandInsertPosition(const ReportPage &page, BandKind kind, int selectedBand);

// A new object of the tool's kind with its top-left corner at `at` (mm within its band).
std::unique_ptr<ReportObject> makeObject(const Report &report, ReportObject::Kind kind, QPointF at);
// The text object a field dropped from the data tree becomes: [Binding."FIELD"].
std::unique_ptr<TextObject> makeFieldText(const Report &report, const QString &binding, const QString &field, QPointF at);
QString fieldExpression(const QString &binding, const QString &field);

// The nearest grid line.
double snapToGrid(double value, double grid);
// The next grid line strictly beyond `value` in `direction` (+1 or -1).
double nextGridLine(double value, double grid, int direction);

} // namespace report::designer
