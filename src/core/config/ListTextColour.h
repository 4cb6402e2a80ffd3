#pragma once
// What colour the lists' text is drawn in: each offered colour has a shade that reads on the lists' dark
// background, and a colour a hand edit put in config.ini is lightened until it reads too.

#include "core/config/SettingRules.h"

namespace pianta {

// The dark grey behind the lists.
inline constexpr Rgb kListBackground{0x28, 0x28, 0x28};
// The least contrast of text against its background that reads (WCAG 2, level AA for normal text).
inline constexpr double kMinimumTextContrast = 4.5;

// WCAG 2 contrast ratio of two sRGB colours: 1 (the same luminance) to 21 (black and white).
double contrastRatio(Rgb first, Rgb second);
// colour itself when it reaches kMinimumTextContrast on background, else the least blend of it towards
// white that does (its hue kept). Meant for dark backgrounds, where white always reads.
Rgb readableOn(Rgb colour, Rgb background);
// The shade the lists draw for a stored colour: an offered colour's own shade, any other readable on
// kListBackground.
Rgb listTextShade(Rgb stored);

} // namespace pianta
