#include "platform/richtext/RtfState.h"

#include "platform/richtext/RtfUnits.h"

namespace richtext {

QTextBlockFormat ParaState::blockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    if (list.kind == ListState::None) {
        // A list draws its own indent and marker; RTF's hanging indent of list items is not added.
        if (leftIndent)
            format.setLeftMargin(twipsToPixels(leftIndent));
        if (firstIndent)
            format.setTextIndent(twipsToPixels(firstIndent));
    }
    if (rightIndent)
        format.setRightMargin(twipsToPixels(rightIndent));
    if (spaceBefore)
        format.setTopMargin(twipsToPixels(spaceBefore));
    if (spaceAfter)
        format.setBottomMargin(twipsToPixels(spaceAfter));
    if (lineSpacing != 0) {
        if (lineMultiple)
            format.setLineHeight(qBound(10, lineSpacing, 2400) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (lineSpacing < 0)
            format.setLineHeight(twipsToPixels(-lineSpacing), QTextBlockFormat::FixedHeight);
        else
            format.setLineHeight(twipsToPixels(lineSpacing), QTextBlockFormat::MinimumHeight);
    }
    return format;
}

} // namespace richtext
