#pragma once
// The row properties of \trowd ... \cellxN as the reader collects them, and the cell format
// each cell gets from them: the sides of its border (\clbrdrt, \clbrdrl, \clbrdrb, \clbrdrr)
// and its padding (\clpadl ... with \clpadfl3, the row's \trpaddl ... and \trgaph).

#include <QList>
#include <QTextLength>
#include <QTextFormat>
#include <array>
#include <optional>

namespace richtext {

enum class CellSide { Top, Left, Bottom, Right };

class RtfTableRow {
public:
    // Padding that a cell states overrides the row's; \trgaph is the row's left and right
    // padding where \trpaddl/\trpaddr do not say otherwise.
    enum class Scope { Row, Cell };

    void setLeft(int twips) { left_ = twips; }
    void setGap(int twips) { gap_ = twips; }
    void setPadding(Scope scope, CellSide side, int twips);
    // \trpaddfl0, \clpadfl0 ...: the value of that side is to be ignored; 3 means twips.
    void setPaddingUnit(Scope scope, CellSide side, int unit);
    void addBorder(CellSide side);
    // \brdrnone, \brdrnil: the side the last \clbrdr named has no border after all.
    void removeBorder();
    void endCell(int right);

    bool hasCells() const { return !cells_.isEmpty(); }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    bool hasBorders() const;
    // Empty when the cells' right edges do not run left to right.
    QList<QTextLength> columnWidths() const;
    // Borders and padding of the cell in this column; padding only where the row states any,
    // so that a table without it keeps the table's own.
    QTextTableCellFormat cellFormat(int column) const;

private:
    struct Padding {
        std::array<std::optional<int>, 4> twips;
        std::array<bool, 4> ignored {};
        std::optional<int> at(CellSide side) const;
    };
    struct Cell {
        int right = 0;
        std::array<bool, 4> borders {};
        Padding padding;
    };
    Padding &padding(Scope scope) { return scope == Scope::Row ? rowPadding_ : pending_.padding; }

    QList<Cell> cells_;
    Cell pending_;                     // the cell whose \cellx has not come yet
    std::optional<CellSide> borderSide_;
    int left_ = 0;                     // \trleft
    std::optional<int> gap_;           // \trgaph
    Padding rowPadding_;
};

} // namespace richtext
