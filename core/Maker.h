#pragma once
// The maker of the program, as the about window and the PDF document information name it.

inline constexpr const char *kMakerName = "Halvorn GmbH";
inline constexpr const char *kMakerUrl = "https://www.halvorn.ch";
