#pragma once
// What a window offers to be restyled when the skin changes. The engine finds the windows through
// the window list, so a window joins by deriving from this and restyling itself in ApplySkin.

class SkinnedWindow {
public:
    virtual ~SkinnedWindow() = default;
    // Restyles the window from the engine's skin values.
    virtual void ApplySkin() = 0;
};
