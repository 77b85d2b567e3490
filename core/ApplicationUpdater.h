#pragma once
// What the engine needs of the application update module, which belongs to the main window's
// subsystem and is created before the engine.

class ApplicationUpdater {
public:
    virtual void RunUpdate() = 0;

protected:
    ~ApplicationUpdater() = default;
};

// The module in use, entered by the module itself; nullptr when there is none.
extern ApplicationUpdater *applicationUpdater;
