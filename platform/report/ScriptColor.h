#pragma once
// Colours as report scripts write them: a number 0x00BBGGRR (clRed is $0000FF), or clNone for "no
// colour" (no fill, an invisible line). Skins store colours the same way; the report layer keeps its
// own small conversion so that it does not depend on the application core.

#include <QColor>
#include <cstdint>
#include <optional>

namespace report {

inline constexpr int64_t ScriptColorNone = 0x1FFFFFFF;

struct NamedScriptColor {
    const char *name;
    int64_t value;
};

inline constexpr NamedScriptColor ScriptColorNames[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},  {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},   {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clNone", ScriptColorNone},
};

// clNone gives a fully transparent colour; a value that is neither an RGB colour nor clNone (an
// operating-system colour number, a negative number) gives nothing.
inline std::optional<QColor> colorFromScript(int64_t value)
{
    if (value == ScriptColorNone)
        return QColor(Qt::transparent);
    if (value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

// A fully transparent colour (or none at all) reads as clNone.
inline int64_t colorToScript(const QColor &color)
{
    if (!color.isValid() || color.alpha() == 0)
        return ScriptColorNone;
    return int64_t(color.blue()) << 16 | int64_t(color.green()) << 8 | int64_t(color.red());
}

} // namespace report
