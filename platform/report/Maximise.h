#pragma once
// The preview and the designer open maximised. Without a window manager (a bare X display) the
// maximised state alone changes nothing, so the window first gets the whole available screen.

class QWidget;

namespace report {

void maximise(QWidget &window);

} // namespace report
