#pragma once
// "Open window X showing this selection": the one way a window shows another window's list
// (the siehe jump, double clicks between minerals and localities, searches, "zu … wechseln").
// Windows find each other by their id in the window list, never through each other's headers.

#include "core/Forms.h"
#include "core/Selection.h"

#include <optional>

// What became of a search result handed to a window.
enum class Found {
    Shown,       // the window shows the rows in front
    NoRows,      // the list is empty now; the window was not brought up
    EditPending, // the window keeps its pending edit and rows and came to the front; nothing was searched
};

// A window whose list can be given a selection by others.
class SelectionWindow {
public:
    virtual ~SelectionWindow() = default;
    // Gives the window's dataset the selection and shows the window in front. A window with a
    // pending edit keeps its rows, so the edit is not thrown away.
    virtual void ShowWithSelect(const Selection &selection) = 0;
    // Gives the window's dataset a search result; the window comes up only when it found rows.
    virtual Found ShowFound(const Selection &selection) = 0;
};

// A modal window that works on one row of another window's list (the optics of a mineral).
class RowWindow {
public:
    virtual ~RowWindow() = default;
    // Shows the window modally for the row of key.
    virtual void ShowModalFor(const QVariant &key) = 0;
};

// A window shown modally by others, which prepares its own list first (the address groups).
class ModalWindow {
public:
    virtual ~ModalWindow() = default;
    virtual void ShowModal() = 0;
};

// A modal window that edits a text handed to it (the script of a report).
class TextWindow {
public:
    virtual ~TextWindow() = default;
    // Shows the window modally holding text; gives back the text it holds when it closes.
    virtual QString EditModal(const QString &text) = 0;
};

namespace navigator {

// Shows the window of target with the selection; false when that window does not exist or
// cannot take a selection.
bool open(FormId target, const Selection &selection);
// Hands a search result to the window of target (which must exist and take selections).
Found showFound(FormId target, const Selection &selection);

// Shows the window of target modally for the row of key; false when that window does not exist.
bool showModalFor(FormId target, const QVariant &key);
// Shows the window of target modally; false when that window does not exist.
bool showModal(FormId target);

// Shows the window of target modally with text; the edited text, or nullopt when that window does
// not exist.
std::optional<QString> editText(FormId target, const QString &text);

} // namespace navigator
