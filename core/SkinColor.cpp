#include "core/SkinColor.h"

#include <QApplication>
#include <QPalette>

namespace {
// The operating system colour numbers that skins use, mapped to the palette of this desktop.
QColor systemColor(int number)
{
    const QPalette p = QApplication::palette();
    switch (number) {
    case 1: return p.color(QPalette::Window);           // desktop
    case 2: case 27: return p.color(QPalette::Highlight);  // active caption
    case 3: case 28: return p.color(QPalette::Mid);        // inactive caption
    case 4: case 30: return p.color(QPalette::Window);     // menu, menu bar
    case 5: return p.color(QPalette::Base);             // window background
    case 6: return p.color(QPalette::Shadow);           // window frame
    case 7: case 8: return p.color(QPalette::Text);     // menu text, window text
    case 9: return p.color(QPalette::HighlightedText);  // caption text
    case 10: case 11: return p.color(QPalette::Mid);    // borders
    case 12: return p.color(QPalette::Dark);            // application workspace
    case 13: case 29: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);          // button face
    case 16: return p.color(QPalette::Dark);            // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::PlaceholderText);  // inactive caption text
    case 20: return p.color(QPalette::Light);           // button highlight
    case 21: return p.color(QPalette::Shadow);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    case 26: return p.color(QPalette::Link);            // hot-track
    default: return p.color(QPalette::Window);
    }
}
}

QColor toQColor(SkinColor color)
{
    if (color == kColorDefault)
        return {};
    if ((color & 0xFF000000u) == 0xFF000000u)
        return systemColor(static_cast<int>(color & 0xFFu));
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}

SkinColor fromQColor(const QColor &color)
{
    return color.isValid() ? skinRgb(color.red(), color.green(), color.blue()) : kColorDefault;
}
