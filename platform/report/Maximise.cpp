/*
 * Makes a window fill the available area of its parent's screen, or of the primary screen when it
 * has no parent, and then sets the maximised state.
 */
#include "platform/report/Maximise.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace report {

void maximise(QWidget &window)
{
    const QWidget *parent = window.parentWidget();
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace report
