#pragma once
// The formatting an RTF group carries: character properties, paragraph properties and the
// list a paragraph belongs to. Groups save and restore all of them.

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

namespace richtext {

struct CharState {
    enum Vertical { Baseline, Super, Sub };
    int font = -1;         // index into the font table; -1 for the document's default
    int halfPoints = 24;   // \fs: RTF's default size is 12 points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;   // \v: hidden text is not shown
    Vertical vertical = Baseline;
    int foreground = 0;    // colour table index; 0 is the automatic colour
    int background = 0;
    int link = -1;         // index of the hyperlink target of a field result

    bool operator==(const CharState &) const = default;
};

struct ListState {
    enum Kind { None, Bullet, Numbered };
    Kind kind = None;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int override = 0;      // \lsN of Word's list tables; 0 for the older \pn paragraphs
    int level = 0;         // 0..8
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;    // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;   // \sl: 0 single, >0 at least, <0 exactly (twips), or 240ths with \slmult1
    bool lineMultiple = false;
    bool inTable = false;
    ListState list;        // from \pn; the reader resolves \ls paragraphs into it at their end
    int listOverride = 0;  // \ls
    int listLevel = 0;     // \ilvl

    QTextBlockFormat blockFormat() const;
};

} // namespace richtext
