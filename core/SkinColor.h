#pragma once
// Colours as skins store them: a 32-bit number, 0x00BBGGRR for an RGB colour, 0xFF0000nn for the
// operating system's colour number nn, 0x20000000 for the control's own default.

#include <QColor>
#include <cstdint>

using SkinColor = std::uint32_t;

inline constexpr SkinColor kColorDefault = 0x20000000u;

constexpr SkinColor skinRgb(int r, int g, int b)
{
    return static_cast<SkinColor>((b & 0xFF) << 16 | (g & 0xFF) << 8 | (r & 0xFF));
}

// The colour to paint; an invalid QColor means "the control's own default".
QColor toQColor(SkinColor color);
// The skin value for an RGB colour.
SkinColor fromQColor(const QColor &color);
