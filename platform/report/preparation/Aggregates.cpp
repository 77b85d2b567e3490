/*
 * Keeps the running value of each aggregate. Rows go in through add, result reads the value out,
 * and resetHeldBy starts over the aggregates owned by a band that was printed. Each aggregate is
 * addressed by the index add returned.
 */
#include "platform/report/preparation/Aggregates.h"

namespace report::prep {

void Aggregate::reset()
{
    sum = 0;
    count = 0;
    min = max = QVariant();
}

void Aggregate::add(const QVariant &v)
{
    // COUNT has no argument to test, so every row that reaches it counts, null or not.
    if (function == AggregateFunction::Count) {
        ++count;
        return;
    }
    if (v.isNull())
        return;
    ++count;
    sum += v.toDouble();
    // Min and max start null, so the first non-null value sets both. A later value replaces them
    // only when it compares strictly less or greater; unordered values leave them as they are.
    if (min.isNull() || QVariant::compare(v, min) == QPartialOrdering::Less)
        min = v;
    if (max.isNull() || QVariant::compare(v, max) == QPartialOrdering::Greater)
        max = v;
}

QVariant Aggregate::result() const
{
    switch (function) {
    case AggregateFunction::Sum: return sum;
    case AggregateFunction::Count: return count;
    // With no rows counted, AVG gives 0.0 instead of dividing by zero.
    case AggregateFunction::Avg: return count ? QVariant(sum / double(count)) : QVariant(0.0);
    case AggregateFunction::Min: return min;
    case AggregateFunction::Max: return max;
    }
    return {};
}

int Aggregates::add(const Aggregate &aggregate)
{
    aggregates_.push_back(aggregate);
    return int(aggregates_.size()) - 1;
}

void Aggregates::resetHeldBy(const Band &band)
{
    for (auto &a : aggregates_)
        if (a.owner == &band)
            a.reset();
}

} // namespace report::prep
