#include "platform/ui/LockKeys.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace ui {

LockKeys lockKeys()
{
    LockKeys keys;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return keys;
    unsigned state = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &state) != Success)
        return keys;
    // The core keyboard's indicators in their usual order: Caps Lock, Num Lock, Scroll Lock.
    keys.known = true;
    keys.caps = state & 1u;
    keys.num = state & 2u;
    keys.scroll = state & 4u;
    return keys;
}

} // namespace ui
