#pragma once
// Which band belongs to which on a page of a layout: per data band its header, group headers and
// footers, its detail data bands and its footer, in the order the bands are listed. A Footer
// belongs to the nearest data band above it that has none yet; a GroupFooter to the innermost
// group without one.

#include "platform/report/ReportModel.h"

#include <memory>
#include <vector>

namespace report::prep {

struct Group {
    Band *header = nullptr;
    Band *footer = nullptr;
    int condition = -1; // expression
};

struct Block {
    Band *data = nullptr;
    Band *header = nullptr;
    Band *footer = nullptr;
    std::vector<Group> groups;
    std::vector<std::unique_ptr<Block>> details;
    int table = -1;
    int keyField = -1;       // in this block's table
    int masterKeyField = -1; // in the master block's table
};

struct Section {
    ReportPage *page = nullptr;
    Band *title = nullptr, *pageHeader = nullptr, *columnHeader = nullptr, *columnFooter = nullptr,
         *pageFooter = nullptr, *summary = nullptr;
    std::vector<std::unique_ptr<Block>> blocks;
};

// Throws ReportError for a header or footer that belongs to no data band.
std::unique_ptr<Section> buildSection(ReportPage *page);

// The data band an aggregate without a band name counts: the one the band holding it belongs to,
// else the first data band of its page.
const Band *nearestDataBand(const std::vector<std::unique_ptr<Section>> &sections, const Band *owner);

} // namespace report::prep
