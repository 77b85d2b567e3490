#pragma once
// Breaking a band that is taller than a page: what lies above the cut stays on this page, the rest
// continues on the next one. Texts and rich texts that cross the cut are broken between two of their
// lines, so no line is lost or printed twice; other items that cross it move down whole.

#include "platform/report/PreparedReport.h"

#include <vector>

namespace report {

struct BandParts {
    std::vector<PreparedItem> above; // positions as before
    std::vector<PreparedItem> below; // positions relative to the cut
    double belowHeight = 0;
};

// `items` relative to the band's top; `cut` in mm from the band's top.
BandParts splitBand(std::vector<PreparedItem> items, double bandHeight, double cut);

} // namespace report
