#include "platform/richtext/RtfTableRow.h"

#include "platform/richtext/RtfUnits.h"

#include <algorithm>

namespace richtext {

namespace {
std::size_t index(CellSide side) { return static_cast<std::size_t>(side); }
} // namespace

std::optional<int> RtfTableRow::Padding::at(CellSide side) const
{
    return ignored[index(side)] ? std::nullopt : twips[index(side)];
}

void RtfTableRow::setPadding(Scope scope, CellSide side, int twips)
{
    padding(scope).twips[index(side)] = std::max(0, twips);
}

void RtfTableRow::setPaddingUnit(Scope scope, CellSide side, int unit)
{
    padding(scope).ignored[index(side)] = unit == 0;
}

void RtfTableRow::addBorder(CellSide side)
{
    pending_.borders[index(side)] = true;
    borderSide_ = side;
}

void RtfTableRow::removeBorder()
{
    if (borderSide_)
        pending_.borders[index(*borderSide_)] = false;
}

void RtfTableRow::endCell(int right)
{
    pending_.right = right;
    cells_.append(pending_);
    pending_ = Cell();
    borderSide_.reset();
}

bool RtfTableRow::hasBorders() const
{
    return std::any_of(cells_.begin(), cells_.end(), [](const Cell &cell) {
        return std::find(cell.borders.begin(), cell.borders.end(), true) != cell.borders.end();
    });
}

QList<QTextLength> RtfTableRow::columnWidths() const
{
    QList<QTextLength> widths;
    int left = left_;
    for (const Cell &cell : cells_) {
        if (cell.right <= left)
            return {};
        widths.append(QTextLength(QTextLength::FixedLength, twipsToPixels(cell.right - left)));
        left = cell.right;
    }
    return widths;
}

QTextTableCellFormat RtfTableRow::cellFormat(int column) const
{
    QTextTableCellFormat format;
    if (column < 0 || column >= cells_.size())
        return format;
    const Cell &cell = cells_.at(column);
    const auto border = [&](CellSide side) { return cell.borders[index(side)] ? 1.0 : 0.0; };
    format.setTopBorder(border(CellSide::Top));
    format.setLeftBorder(border(CellSide::Left));
    format.setBottomBorder(border(CellSide::Bottom));
    format.setRightBorder(border(CellSide::Right));

    const auto stated = [&](CellSide side) -> std::optional<int> {
        if (const auto own = cell.padding.at(side))
            return own;
        if (const auto row = rowPadding_.at(side))
            return row;
        if (side == CellSide::Left || side == CellSide::Right)
            return gap_;
        return std::nullopt;
    };
    const std::array sides {CellSide::Top, CellSide::Left, CellSide::Bottom, CellSide::Right};
    if (std::none_of(sides.begin(), sides.end(), [&](CellSide side) { return stated(side).has_value(); }))
        return format;
    // Once the row speaks of padding, a side it leaves out has none, as word processors read it.
    const auto padding = [&](CellSide side) { return twipsToPixels(stated(side).value_or(0)); };
    format.setTopPadding(padding(CellSide::Top));
    format.setLeftPadding(padding(CellSide::Left));
    format.setBottomPadding(padding(CellSide::Bottom));
    format.setRightPadding(padding(CellSide::Right));
    return format;
}

} // namespace richtext
