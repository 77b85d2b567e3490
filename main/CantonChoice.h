#pragma once
// The canton picker as the main window's canton search sees it.

#include <QString>

class CantonChoice {
public:
    virtual ~CantonChoice() = default;
    // Shows the map modally; the code of the canton clicked, empty when closed without a click.
    virtual QString PickCanton() = 0;
};
