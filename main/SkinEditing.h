#pragma once
// How the main window reaches the skin editor without knowing its class.

class SkinEditing {
public:
    virtual ~SkinEditing() = default;
    // Caption, title and pickers from the skin in use; nothing changed yet.
    virtual void PrepareForShow() = 0;
};
