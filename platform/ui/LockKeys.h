#pragma once
// Whether Num Lock, Caps Lock and Scroll Lock are on. Qt cannot tell, so on the X11 (xcb) platform
// the keyboard's indicators are read from the X server; elsewhere nothing is known.

namespace ui {

struct LockKeys {
    bool known = false;
    bool num = false;
    bool caps = false;
    bool scroll = false;
};

LockKeys lockKeys();

} // namespace ui
