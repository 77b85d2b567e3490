#pragma once
// Pictures the program draws itself: the splash background, the stage icons and the program icon.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace artwork {

QPixmap splashBackground(const QSize &size);
QPixmap pendingIcon();  // a question mark, 17 x 17
QPixmap doneIcon();     // a tick, 17 x 17
QIcon programIcon();    // a quartz crystal

} // namespace artwork
