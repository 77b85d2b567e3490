#pragma once
// SUM, COUNT, AVG, MIN and MAX of a report: each counts the rows of its data band printed since
// the band holding it was last printed (hidden rows too where it says so).

#include "platform/report/Expression.h"
#include "platform/report/ReportModel.h"

#include <QVariant>
#include <vector>

namespace report::prep {

struct Aggregate {
    AggregateFunction function;
    int argument = -1; // expression; -1 for COUNT
    const Band *dataBand = nullptr;
    const Band *owner = nullptr;
    bool countInvisible = false;
    double sum = 0;
    qint64 count = 0;
    QVariant min, max;

    void reset();
    void add(const QVariant &v);
    QVariant result() const;
};

// A copy is what keep-together goes back to when it prints a part again.
class Aggregates {
public:
    // Returns its index.
    int add(const Aggregate &aggregate);
    QVariant result(int index) const { return aggregates_[size_t(index)].result(); }

    // A data band came by: the aggregates over it take the value of their argument, `evaluate`
    // giving the value of an expression.
    template <class Evaluate> void countRow(const Band &dataBand, bool printed, Evaluate &&evaluate)
    {
        for (auto &a : aggregates_)
            if (a.dataBand == &dataBand && (printed || a.countInvisible))
                a.add(a.argument >= 0 ? evaluate(a.argument) : QVariant());
    }
    // The band holding them was printed: they start again.
    void resetHeldBy(const Band &band);

private:
    std::vector<Aggregate> aggregates_;
};

} // namespace report::prep
