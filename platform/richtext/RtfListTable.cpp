#include "platform/richtext/RtfListTable.h"

namespace richtext {

void RtfListTable::setLevelFormat(int nfc)
{
    if (!levels_.isEmpty())
        levels_.last() = nfc;
}

ListState RtfListTable::listFor(int ls, int level) const
{
    ListState list;
    list.override = ls;
    list.level = qBound(0, level, 8);
    const QList<int> levels = formats_.value(overrides_.value(ls, -1));
    const int nfc = list.level < levels.size() ? levels.at(list.level) : 23;
    switch (nfc) {
    case 0: list.kind = ListState::Numbered; list.style = QTextListFormat::ListDecimal; break;
    case 1: list.kind = ListState::Numbered; list.style = QTextListFormat::ListUpperRoman; break;
    case 2: list.kind = ListState::Numbered; list.style = QTextListFormat::ListLowerRoman; break;
    case 3: list.kind = ListState::Numbered; list.style = QTextListFormat::ListUpperAlpha; break;
    case 4: list.kind = ListState::Numbered; list.style = QTextListFormat::ListLowerAlpha; break;
    case 255: // no number: office suites tie their heading styles to an outline list of such levels
        list.kind = ListState::None;
        break;
    case 23:  // bullet
    case -1:  // level without a format
        // The marker follows the level, as word processors draw it by default.
        list.kind = ListState::Bullet;
        list.style = list.level == 0 ? QTextListFormat::ListDisc
                   : list.level == 1 ? QTextListFormat::ListCircle
                                     : QTextListFormat::ListSquare;
        break;
    default: // the other number formats are shown as decimal numbers
        list.kind = ListState::Numbered;
        list.style = QTextListFormat::ListDecimal;
        break;
    }
    return list;
}

} // namespace richtext
