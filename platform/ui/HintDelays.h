#pragma once

namespace ui {

// Tool tips appear this many milliseconds after the mouse comes to rest on a control, and again
// after it moves on to the next control with a tip.
void setHintDelays(int milliseconds);

} // namespace ui
