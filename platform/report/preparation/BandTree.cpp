/*
 * Sorts one page's bands into a tree in the order they are listed, and finds the data band that an
 * aggregate counts. buildSection walks the bands once. It keeps a stack of open data blocks and a
 * list of headers still waiting for their data band. nearestDataBand searches the finished
 * sections for the block that holds a given band.
 */
#include "platform/report/preparation/BandTree.h"

#include "platform/report/ReportError.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace report::prep {

namespace {

// The error names the band that could not be placed.
[[noreturn]] void orphan(const Band *b)
{
    throw ReportError(QStringLiteral("Das Band „%1“ gehört zu keinem Datenband.").arg(b->name));
}

} // namespace

std::unique_ptr<Section> buildSection(ReportPage *page)
{
    auto s = std::make_unique<Section>();
    s->page = page;
    std::vector<Block *> open;
    std::vector<Band *> pending;
    for (const auto &owned : page->bands) {
        Band *b = owned.get();
        switch (b->kind) {
        case BandKind::ReportTitle: s->title = b; break;
        case BandKind::PageHeader: s->pageHeader = b; break;
        case BandKind::ColumnHeader: s->columnHeader = b; break;
        case BandKind::ColumnFooter: s->columnFooter = b; break;
        case BandKind::PageFooter: s->pageFooter = b; break;
        case BandKind::ReportSummary: s->summary = b; break;
        case BandKind::Child: break;
        case BandKind::Header:
        case BandKind::GroupHeader: pending.push_back(b); break;
        case BandKind::MasterData:
        case BandKind::DetailData:
        case BandKind::SubdetailData: {
            // A data band closes every open block whose level is not below its own. A deeper band
            // therefore becomes a detail of the block above it, and a band of the same level
            // becomes its sibling.
            while (!open.empty() && open.back()->data->dataLevel() >= b->dataLevel())
                open.pop_back();
            auto block = std::make_unique<Block>();
            block->data = b;
            // The headers listed before this data band attach to it. A later Header replaces an
            // earlier one, and group headers keep their listed order.
            for (Band *p : pending) {
                if (p->kind == BandKind::Header)
                    block->header = p;
                else
                    block->groups.push_back({p, nullptr, -1});
            }
            pending.clear();
            Block *raw = block.get();
            (open.empty() ? s->blocks : open.back()->details).push_back(std::move(block));
            open.push_back(raw);
            break;
        }
        case BandKind::GroupFooter: {
            bool placed = false;
            // The search starts at the innermost open block and its last group, so the footer
            // closes the most recently opened group that still lacks one.
            for (auto it = open.rbegin(); it != open.rend() && !placed; ++it)
                for (auto g = (*it)->groups.rbegin(); g != (*it)->groups.rend() && !placed; ++g)
                    if (!g->footer) {
                        g->footer = b;
                        placed = true;
                    }
            if (!placed)
                orphan(b);
            break;
        }
        case BandKind::Footer: {
            // A block leaves the stack as soon as it gets its footer, so the first match from the
            // back is the innermost open block.
            auto it = std::find_if(open.rbegin(), open.rend(), [](Block *k) { return !k->footer; });
            if (it == open.rend())
                orphan(b);
            (*it)->footer = b;
            // it.base() points one past the found block, so std::prev(it.base()) is the block
            // itself. For example, with open [A, B] and the footer going to B, the stack becomes
            // [A].
            open.erase(std::prev(it.base()), open.end()); // nothing further belongs to this block
            break;
        }
        }
    }
    // Headers still waiting after the last band have no data band below them.
    if (!pending.empty())
        orphan(pending.front());
    return s;
}

const Band *nearestDataBand(const std::vector<std::unique_ptr<Section>> &sections, const Band *owner)
{
    for (const auto &s : sections) {
        const Band *found = nullptr;
        // Recursive walk of the block tree. Once a match is found, deeper blocks are skipped.
        std::function<void(const Block &)> visit = [&](const Block &b) {
            if (found)
                return;
            if (b.footer == owner || b.header == owner || b.data == owner)
                found = b.data;
            for (const auto &g : b.groups)
                if (g.header == owner || g.footer == owner)
                    found = b.data;
            for (const auto &d : b.details)
                visit(*d);
        };
        for (const auto &b : s->blocks)
            visit(*b);
        if (found)
            return found;
        // A band of this page that lies outside every block, such as a page footer, counts the
        // page's first top-level data band.
        if (s->page->band(owner->name) == owner && !s->blocks.empty())
            return s->blocks.front()->data;
    }
    return nullptr;
}

} // namespace report::prep
