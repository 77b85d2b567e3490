#pragma once
// The outline of a report as its pages are prepared: entries are added as a list, each below the
// entry that encloses it (a group header, a data row), so that keep-together can cut the list back;
// the tree is made at the end.

#include "platform/report/PreparedReport.h"

#include <QString>
#include <vector>

namespace report::prep {

class OutlineBuilder {
public:
    // Returns the new entry's index.
    int add(const QString &title, int page, double y);
    std::vector<OutlineEntry> tree() const;

    size_t size() const { return entries_.size(); }
    // Drops the entries from `size` on (a kept-together part printed again).
    void cutBack(size_t size) { entries_.resize(size); }

    // While it lives, entries are added below `entry` (when the band added one, i.e. entry >= 0).
    class Below {
    public:
        Below(OutlineBuilder &outline, int entry);
        ~Below() { outline_.parent_ = saved_; }
        Below(const Below &) = delete;
        Below &operator=(const Below &) = delete;

    private:
        OutlineBuilder &outline_;
        int saved_;
    };

    // While it lives, entries are added at the top: the page's own bands (title, page header,
    // column header and footers) stand there, whatever row the page break came in.
    class AtTop : public Below {
    public:
        explicit AtTop(OutlineBuilder &outline);
    };

private:
    struct Entry {
        QString title;
        int page;
        double y;
        int parent; // index, -1 at the top
    };
    std::vector<Entry> entries_;
    int parent_ = -1;
};

} // namespace report::prep
