#pragma once
// Where the next band goes on the pages of a section: the position down the page, the column
// the flow is in (the data bands flow down the first column, then the next, then on to the next
// page), and how much room is left above the column and page footers.

#include "platform/report/preparation/BandTree.h"

namespace report::prep {

class ColumnFlow {
public:
    static constexpr double Epsilon = 1e-6;

    // What keep-together notes before a part and goes back to when it prints the part again.
    struct Mark {
        double y, contentTop, columnTop, flowBottom;
        int column;
        bool columnOpen;
    };

    void setSection(const Section &section) { section_ = &section; }

    double contentLeft() const { return section_->page->marginLeft; }
    double pageHeight() const { return section_->page->size().height(); }
    // Where the page footer begins (the bottom margin when there is none).
    double footerTop() const;
    // The lowest a flowing band may reach: above the column and page footers.
    double contentBottom() const;
    bool atPageTop() const { return y <= contentTop + Epsilon; }
    double columnOffset() const { return fullWidth ? 0 : section_->page->columnLeft(column); }
    bool lastColumn() const { return fullWidth || column + 1 >= section_->page->columns; }

    // A band taller than a whole page begins where it is and is broken across pages. While
    // headers print, contentTop is infinite: they never break.
    bool breaksAcrossPages(double height, bool hasSubreports) const;
    // Any other band that does not fit in what is left of the page begins on the next one.
    bool needsNewPage(double height, bool hasSubreports) const;

    // The flow goes on at the top of the next column of this page.
    void toNextColumn();
    // Bands spanning the whole width go below the lowest column of the page.
    void spanFullWidth();

    Mark mark() const { return {y, contentTop, columnTop, flowBottom, column, columnOpen}; }
    void restore(const Mark &m);

    double y = 0;
    double contentTop = 0; // where the room for flowing bands begins, below the headers
    double xOffset = 0;    // of the subreport being printed
    // Columns of the current page: the one the flow is in, where they start, the lowest end of
    // those already left.
    int column = 0;
    double columnTop = 0, flowBottom = 0;
    bool columnOpen = false; // its column header printed, its footer not yet
    bool fullWidth = false;  // printing a band that spans all columns
    bool spanning = false;   // printing the summary

private:
    const Section *section_ = nullptr;
};

} // namespace report::prep
