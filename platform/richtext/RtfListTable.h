#pragma once
// Word's list tables: \listtable gives each list its number format per level, and
// \listoverridetable maps the \lsN that paragraphs name to those lists.

#include "platform/richtext/RtfState.h"

#include <QHash>
#include <QList>

namespace richtext {

class RtfListTable {
public:
    void beginList() { levels_.clear(); }
    void beginLevel() { levels_.append(-1); }
    void setLevelFormat(int nfc);
    void setListId(int id) { formats_[id] = levels_; }

    void beginOverride() { overrideList_ = 0; }
    void setOverrideList(int listId) { overrideList_ = listId; }
    void setOverrideNumber(int ls) { overrides_[ls] = overrideList_; }

    // The list a paragraph with \lsN \ilvlM belongs to.
    ListState listFor(int ls, int level) const;

private:
    QList<int> levels_;   // \levelnfc of each level of the list being read
    int overrideList_ = 0;
    QHash<int, QList<int>> formats_;
    QHash<int, int> overrides_;
};

} // namespace richtext
