#pragma once
// RTF measures lengths in twips (1/20 point); the text layout measures them in pixels of a
// 96 dpi device. 15 twips make one such pixel.

#include <QtGlobal>

namespace richtext {

constexpr double kTwipsPerPixel = 15.0;
// Lengths beyond 22 inches, in either direction, are garbage and would only upset the layout.
constexpr int kMaxTwips = 31680;

inline double twipsToPixels(int twips)
{
    return qBound(-kMaxTwips, twips, kMaxTwips) / kTwipsPerPixel;
}

inline int pixelsToTwips(double pixels)
{
    return qRound(pixels * kTwipsPerPixel);
}

} // namespace richtext
