#include "parts/Navigator.h"

#include <QWidget>

namespace navigator {

bool open(FormId target, const Selection &selection)
{
    auto *window = dynamic_cast<SelectionWindow *>(form(target));
    if (!window)
        return false;
    window->ShowWithSelect(selection);
    return true;
}

bool showModalFor(FormId target, const QVariant &key)
{
    auto *window = dynamic_cast<RowWindow *>(form(target));
    if (!window)
        return false;
    window->ShowModalFor(key);
    return true;
}

} // namespace navigator
