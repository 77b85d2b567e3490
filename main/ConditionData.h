#pragma once
// The extended locality search: a condition over the columns of TFUNDORT as a tree of groups
// (joined by AND or OR, NOT on a group) and comparisons. The statement is generated from the
// tree: column names only from the table's own list, comparisons only from a fixed list, every
// value a bound parameter converted to its column's type. Its text form is read by a parser that
// accepts nothing else, so no typed text ever becomes statement text.

#include "core/Selection.h"
#include "platform/fb/Statement.h"

#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

struct ConditionColumn {
    QString name;
    fb::FieldKind kind;
};

struct Comparison {
    QString column;
    QString op;         // "=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE", "BETWEEN", "IS NULL", "IS NOT NULL"
    QStringList values; // as typed: none for the null tests, two for BETWEEN, else one
};

struct ConditionGroup;
struct ConditionItem {
    Comparison comparison;
    std::shared_ptr<ConditionGroup> group; // set: this item is a nested group
};

struct ConditionGroup {
    bool anyOf = false;   // OR instead of AND
    bool negated = false; // NOT on the group
    std::vector<ConditionItem> items;
};

// A condition that cannot be searched; the message is German and names the column or position.
class ConditionRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConditionData {
public:
    // The columns of TFUNDORT as the database reports them for the localities list.
    static QList<ConditionColumn> columns(fb::Connection &db);
    // The comparisons a column of this type offers.
    static QStringList comparisonsFor(fb::FieldKind kind);

    // "select * from TFUNDORT WHERE " and the condition; without conditions the statement ends
    // there and the database says what it thinks of it.
    static Selection selection(const ConditionGroup &condition, const QList<ConditionColumn> &columns);

    // The text form of a condition, as parse() reads it back: text values quoted ('' for a
    // quote), numbers of number columns as they are.
    static QString text(const ConditionGroup &condition, const QList<ConditionColumn> &columns);
    static QString text(const Comparison &comparison, const QList<ConditionColumn> &columns);

    // Reads the text form: column names, the comparisons above, AND, OR, NOT, parentheses,
    // 'text' ('' for a quote) and numbers; names and keywords in any case.
    static ConditionGroup parse(const QString &text, const QList<ConditionColumn> &columns);
};
