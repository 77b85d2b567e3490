#pragma once
// The [expression] parts of report texts. Field references, system values and aggregates are the
// engine's own; every other expression goes to the script host.

#include <QString>
#include <vector>

namespace report {

struct TemplatePart {
    bool isExpression = false;
    QString text;
    bool operator==(const TemplatePart &) const = default;
};

// Splits "Seite [Page#] von [TotalPages#]" into literal and expression parts. Brackets nest and
// quoted strings may hold brackets; an opening bracket without its closing one stays literal text.
std::vector<TemplatePart> parseTemplate(const QString &text);

enum class SystemValue { Page, TotalPages, Date, Time, Line, LineThrough };
enum class AggregateFunction { Sum, Count, Avg, Min, Max };

struct ParsedExpression {
    enum class Kind { Field, System, Aggregate, General };
    Kind kind = Kind::General;
    QString text;            // the expression as written
    QString dataSet, field;  // Field: <DataSet."FIELD"> or DataSet."FIELD"
    SystemValue system = SystemValue::Page;
    AggregateFunction function = AggregateFunction::Sum;
    QString argument;        // Aggregate: the expression summed up (empty for COUNT)
    QString band;            // Aggregate: the data band whose rows count (empty: the nearest one)
    bool countInvisible = false; // Aggregate flag 1: rows of invisible bands count as well
};

ParsedExpression parseExpression(const QString &expression);

} // namespace report
