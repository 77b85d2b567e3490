/*
 * Each function finds the window of an id through the window list and casts it to the interface it
 * needs. A missing window, or one without that interface, gives false or nullopt. showFound is the
 * exception: it throws.
 */
#include "parts/Navigator.h"

#include <QWidget>
#include <stdexcept>

namespace navigator {

bool open(FormId target, const Selection &selection)
{
    auto *window = dynamic_cast<SelectionWindow *>(form(target));
    if (!window)
        return false;
    window->ShowWithSelect(selection);
    return true;
}

Found showFound(FormId target, const Selection &selection)
{
    auto *window = dynamic_cast<SelectionWindow *>(form(target));
    // Without such a window a search result has no place to go, so the error is thrown to the
    // caller.
    if (!window)
        throw std::logic_error("search result for a window that takes no selection");
    return window->ShowFound(selection);
}

bool showModalFor(FormId target, const QVariant &key)
{
    auto *window = dynamic_cast<RowWindow *>(form(target));
    if (!window)
        return false;
    window->ShowModalFor(key);
    return true;
}

bool showModal(FormId target)
{
    auto *window = dynamic_cast<ModalWindow *>(form(target));
    if (!window)
        return false;
    window->ShowModal();
    return true;
}

std::optional<QString> editText(FormId target, const QString &text)
{
    auto *window = dynamic_cast<TextWindow *>(form(target));
    if (!window)
        return std::nullopt;
    return window->EditModal(text);
}

} // namespace navigator
