/*
 * Measures the room left on a section's page from its size, margins and footers, and moves the
 * flow position from column to column. mark and restore save and reset the position fields
 * together.
 */
#include "platform/report/preparation/ColumnFlow.h"

#include <cmath>

namespace report::prep {

double ColumnFlow::footerTop() const
{
    double top = pageHeight() - section_->page->marginBottom;
    // Only a visible page footer takes room.
    if (const Band *f = section_->pageFooter; f && f->visible)
        top -= f->height;
    return top;
}

double ColumnFlow::contentBottom() const
{
    double bottom = footerTop();
    if (section_->columnFooter && section_->columnFooter->visible)
        bottom -= section_->columnFooter->height;
    return bottom;
}

bool ColumnFlow::breaksAcrossPages(double height, bool hasSubreports) const
{
    // While contentTop is infinite (headers printing) nothing breaks, and a band with subreports
    // never breaks. Epsilon keeps a band exactly as tall as the room from counting as taller.
    return std::isfinite(contentTop) && !hasSubreports && height > contentBottom() - contentTop + Epsilon;
}

bool ColumnFlow::needsNewPage(double height, bool hasSubreports) const
{
    return y + height > contentBottom() + Epsilon && !atPageTop() && !breaksAcrossPages(height, hasSubreports);
}

void ColumnFlow::toNextColumn()
{
    // flowBottom remembers the lowest end of the columns already left; spanFullWidth moves below
    // it.
    flowBottom = qMax(flowBottom, y);
    ++column;
    y = columnTop;
}

void ColumnFlow::spanFullWidth()
{
    y = qMax(y, flowBottom);
    fullWidth = true;
}

void ColumnFlow::restore(const Mark &m)
{
    y = m.y;
    contentTop = m.contentTop;
    columnTop = m.columnTop;
    flowBottom = m.flowBottom;
    column = m.column;
    // fullWidth, spanning and xOffset are not part of a Mark and keep their current values.
    columnOpen = m.columnOpen;
}

} // namespace report::prep
