#pragma once
// Texts with simple HTML tags, as report authors write them into text objects: <b>, <i>, <u>, <s>,
// <sub>, <sup>, <font color="…" size="…" face="…">, <br> and the entities &lt; &gt; &amp; &quot;
// &nbsp;. Names are read without regard to case. A tag or entity that cannot be read (unknown, broken,
// a closing tag with nothing open) stays in the text as it is written, so that no character is lost;
// tags left open end with the text. Line breaks of the text itself stay line breaks.
//
// <font size> is in points like the object's font size: "12" sets 12 pt, "+2" and "-2" change the
// size in force. Colours are names ("red", "navy") or "#rrggbb".

#include "platform/report/ReportModel.h"

#include <QString>
#include <vector>

namespace report {

enum class TextScript { Normal, Sub, Super };

// A stretch of the plain text in one style.
struct StyledRun {
    int start = 0;
    int length = 0;
    Font font;
    TextScript script = TextScript::Normal;
    bool operator==(const StyledRun &) const = default;
};

struct StyledText {
    QString plain;               // the text without tags; <br> becomes '\n'
    std::vector<StyledRun> runs; // cover `plain` from start to end; neighbours differ in style
};

// Reads `markup` whose text starts in `base`.
StyledText readHtmlText(const QString &markup, const Font &base);

// `text` written so that readHtmlText gives it back as it is: for values put into markup.
QString escapeHtmlText(const QString &text);

} // namespace report
