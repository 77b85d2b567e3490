#include "platform/report/preparation/OutlineBuilder.h"

#include <functional>

namespace report::prep {

int OutlineBuilder::add(const QString &title, int page, double y)
{
    entries_.push_back({title, page, y, parent_});
    return int(entries_.size()) - 1;
}

std::vector<OutlineEntry> OutlineBuilder::tree() const
{
    const size_t top = entries_.size();
    std::vector<std::vector<size_t>> children(top + 1);
    for (size_t i = 0; i < top; ++i)
        children[entries_[i].parent < 0 ? top : size_t(entries_[i].parent)].push_back(i);
    const std::function<std::vector<OutlineEntry>(size_t)> below = [&](size_t parent) {
        std::vector<OutlineEntry> result;
        for (size_t i : children[parent]) {
            const Entry &e = entries_[i];
            result.push_back({e.title, e.page, e.y, below(i)});
        }
        return result;
    };
    return below(top);
}

OutlineBuilder::Below::Below(OutlineBuilder &outline, int entry)
    : outline_(outline), saved_(outline.parent_)
{
    if (entry >= 0)
        outline.parent_ = entry;
}

OutlineBuilder::AtTop::AtTop(OutlineBuilder &outline)
    : Below(outline, -1)
{
    outline.parent_ = -1;
}

} // namespace report::prep
