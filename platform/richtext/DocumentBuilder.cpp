#include "platform/richtext/DocumentBuilder.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

namespace richtext {

namespace {
constexpr int kMaxColumns = 63;     // as many cells as a word processor allows in a row
constexpr int kMaxRowBatch = 1024;
} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument &document)
    : cursor_(&document)
{
    cursor_.movePosition(QTextCursor::End);
}

void DocumentBuilder::insertText(const QString &text, const QTextCharFormat &format, bool inTable)
{
    enterContext(inTable);
    if (!blockHasContent_)
        cursor_.setBlockCharFormat(format); // what is typed at the start of the line looks like it
    cursor_.insertText(text, format);
    blockHasContent_ = true;
    paragraphJustEnded_ = false;
}

void DocumentBuilder::insertImage(const QString &name, QSizeF size, bool inTable)
{
    enterContext(inTable);
    QTextImageFormat format;
    format.setName(name);
    if (size.width() > 0 && size.height() > 0) {
        format.setWidth(size.width());
        format.setHeight(size.height());
    }
    cursor_.insertImage(format);
    blockHasContent_ = true;
    paragraphJustEnded_ = false;
}

void DocumentBuilder::endParagraph(const ParaState &para, const QTextCharFormat &mark)
{
    enterContext(para.inTable);
    applyParagraph(para, mark);
    cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
    blockHasContent_ = false;
    paragraphJustEnded_ = true;
}

void DocumentBuilder::endCell(const ParaState &para, const QTextCharFormat &mark)
{
    if (!tableAllowed()) {
        insertText(QStringLiteral("\t"), mark, false);
        return;
    }
    enterContext(true);
    applyParagraph(para, mark);
    nextColumn_ = cellColumn_ + 1;
    blockHasContent_ = false;
    paragraphJustEnded_ = false;
}

void DocumentBuilder::endRow()
{
    if (!tableAllowed()) {
        endParagraph(ParaState(), QTextCharFormat());
        return;
    }
    if (!table_)
        return;
    rowEnded_ = true;
    nextColumn_ = 0;
}

void DocumentBuilder::finish(const ParaState &para, const QTextCharFormat &mark)
{
    if (paragraphJustEnded_ && !blockHasContent_)
        cursor_.deletePreviousChar();
    else if (blockHasContent_ || !table_)
        applyParagraph(para, mark);
    if (table_)
        closeTable();
}

void DocumentBuilder::enterContext(bool inTable)
{
    if (!inTable || !tableAllowed()) {
        if (table_)
            closeTable();
        return;
    }
    if (!table_)
        startTable();
    else if (rowEnded_)
        moveToCell(cellRow_ + 1, 0);
    else if (nextColumn_ != cellColumn_)
        moveToCell(cellRow_, nextColumn_);
}

void DocumentBuilder::startTable()
{
    // A table always follows a paragraph of its own. The paragraph that \par opened just
    // before the table is that paragraph's end, not a paragraph of its own.
    if (paragraphJustEnded_ && !blockHasContent_)
        cursor_.deletePreviousChar();
    QTextTableFormat format;
    format.setBorder(row_.hasBorders() ? 1 : 0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(3); // where the row does not state its own
    format.setColumnWidthConstraints(row_.columnWidths());
    const int columns = std::clamp(row_.cellCount(), 1, kMaxColumns);
    table_ = cursor_.insertTable(1, columns, format);
    ++tableCount_;
    enterCell(0, 0);
    rowEnded_ = false;
    rowsUsed_ = 1;
}

void DocumentBuilder::moveToCell(int row, int column)
{
    rowEnded_ = false;
    if (column >= table_->columns()) {
        if (column >= kMaxColumns) {
            // No room for another column: the surplus cell becomes a paragraph of the last one.
            cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
            cellColumn_ = nextColumn_ = column;
            blockHasContent_ = false;
            return;
        }
        table_->appendColumns(column + 1 - table_->columns());
    }
    if (row >= table_->rows())
        table_->appendRows(std::clamp(table_->rows(), 1, kMaxRowBatch));
    enterCell(row, column);
    rowsUsed_ = std::max(rowsUsed_, row + 1);
}

void DocumentBuilder::enterCell(int row, int column)
{
    if (column < row_.cellCount())
        cellLooks_.push_back({row, column, row_.cellFormat(column)});
    cursor_ = table_->cellAt(row, column).firstCursorPosition();
    cellRow_ = row;
    cellColumn_ = nextColumn_ = column;
    blockHasContent_ = false;
    paragraphJustEnded_ = false;
}

void DocumentBuilder::closeTable()
{
    // The cells take their borders and padding only now: the format of a cell's first line is
    // kept in the same place and is set while its text is read.
    for (const auto &[row, column, look] : cellLooks_) {
        QTextTableCell cell = table_->cellAt(row, column);
        QTextCharFormat format = cell.format();
        format.merge(look);
        cell.setFormat(format);
    }
    cellLooks_.clear();
    if (table_->rows() > rowsUsed_)
        table_->removeRows(rowsUsed_, table_->rows() - rowsUsed_);
    QTextTableFormat format = table_->format();
    if (format.columnWidthConstraints().size() != table_->columns()) {
        format.clearColumnWidthConstraints();
        table_->setFormat(format);
    }
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    blockHasContent_ = false;
    paragraphJustEnded_ = false;
}

void DocumentBuilder::applyParagraph(const ParaState &para, const QTextCharFormat &mark)
{
    cursor_.setBlockFormat(para.blockFormat());
    if (!blockHasContent_)
        cursor_.setBlockCharFormat(mark);
    attachToList(para.list);
}

void DocumentBuilder::attachToList(const ListState &list)
{
    if (list.kind == ListState::None) {
        std::erase_if(lists_, [](const auto &entry) { return std::get<0>(entry.first) == 0; });
        return;
    }
    // Deeper levels restart after an item of this level; an older-style list of another
    // marker at this level is a new list.
    std::erase_if(lists_, [&](const auto &entry) {
        const auto &[override, level, style] = entry.first;
        return override == list.override
            && (level > list.level || (override == 0 && level == list.level && style != list.style));
    });
    const auto key = std::make_tuple(list.override, list.level, static_cast<int>(list.style));
    if (const auto found = lists_.find(key); found != lists_.end()) {
        found->second->add(cursor_.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(list.style);
    format.setIndent(list.level + 1);
    lists_[key] = cursor_.createList(format);
}

} // namespace richtext
