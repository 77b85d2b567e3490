#pragma once
// "Open window X showing this selection": the one way a window shows another window's list
// (the siehe jump, double clicks between minerals and localities, searches, "zu … wechseln").
// Windows find each other by their id in the window list, never through each other's headers.

#include "core/Forms.h"
#include "core/Selection.h"

// A window whose list can be given a selection by others.
class SelectionWindow {
public:
    virtual ~SelectionWindow() = default;
    // Gives the window's dataset the selection and shows the window in front. A window with a
    // pending edit keeps its rows, so the edit is not thrown away.
    virtual void ShowWithSelect(const Selection &selection) = 0;
};

// A modal window that works on one row of another window's list (the optics of a mineral).
class RowWindow {
public:
    virtual ~RowWindow() = default;
    // Shows the window modally for the row of key.
    virtual void ShowModalFor(const QVariant &key) = 0;
};

namespace navigator {

// Shows the window of target with the selection; false when that window does not exist or
// cannot take a selection.
bool open(FormId target, const Selection &selection);

// Shows the window of target modally for the row of key; false when that window does not exist.
bool showModalFor(FormId target, const QVariant &key);

} // namespace navigator
