#pragma once
// Appends what the RTF reader finds to a QTextDocument: runs of formatted text, pictures,
// paragraphs with their list membership, and table rows. The reader decides what a token
// means; this class knows how the document is put together.

#include "platform/richtext/RtfState.h"
#include "platform/richtext/RtfTableRow.h"

#include <QList>
#include <QTextCursor>
#include <map>
#include <tuple>
#include <vector>

class QTextDocument;
class QTextList;
class QTextTable;

namespace richtext {

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument &document);

    RtfTableRow &rowDefinition() { return row_; }
    bool hasOpenTable() const { return table_ != nullptr; }

    void insertText(const QString &text, const QTextCharFormat &format, bool inTable);
    void insertImage(const QString &name, QSizeF size, bool inTable);
    void endParagraph(const ParaState &para, const QTextCharFormat &mark);
    void endCell(const ParaState &para, const QTextCharFormat &mark);
    void endRow();
    // The document ends: the open paragraph takes its format; a last empty paragraph that
    // only the final \par opened is dropped.
    void finish(const ParaState &para, const QTextCharFormat &mark);

private:
    // Every new table costs a pass over the whole document, so a document gets a bounded
    // number of them; rows of further tables become lines with their cells apart by tabs.
    bool tableAllowed() const { return table_ || tableCount_ < kMaxTables; }
    void enterContext(bool inTable);
    void startTable();
    void closeTable();
    void moveToCell(int row, int column);
    void enterCell(int row, int column);
    void applyParagraph(const ParaState &para, const QTextCharFormat &mark);
    void attachToList(const ListState &list);

    QTextCursor cursor_;
    bool blockHasContent_ = false;
    bool paragraphJustEnded_ = false;

    // Lists open for joining, by (override, level, style). Paragraphs of the older \pn kind
    // (override 0) form a list only while they follow each other.
    std::map<std::tuple<int, int, int>, QTextList *> lists_;

    // The open table. Rows are added in batches (adding one at a time costs the whole table
    // each time), the cursor walks from cell to cell, and spare rows go when the table ends.
    RtfTableRow row_;
    static constexpr int kMaxTables = 500;
    int tableCount_ = 0;
    QTextTable *table_ = nullptr;
    int cellRow_ = 0;      // the cell the cursor is in
    int cellColumn_ = 0;
    int nextColumn_ = 0;   // the cell the next content goes to
    bool rowEnded_ = false;
    int rowsUsed_ = 0;
    struct CellLook {
        int row, column;
        QTextTableCellFormat format;
    };
    std::vector<CellLook> cellLooks_; // for the cells of the open table
};

} // namespace richtext
