#pragma once
// The application object: an exception that escapes an event handler is shown once, through
// the message seam, and the window stays as it was.

#include <QApplication>

namespace ui {

class GuiApplication : public QApplication {
public:
    GuiApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs f; an exception is shown as an error message. Returns whether f completed.
template <typename F>
bool guarded(F &&f);

void showException(const std::exception &e);

template <typename F>
bool guarded(F &&f)
{
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        showException(e);
        return false;
    }
}

} // namespace ui
