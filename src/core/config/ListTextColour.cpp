#include "core/config/ListTextColour.h"

#include "core/config/SettingKeys.h"

#include <algorithm>
#include <cmath>

namespace pianta {
namespace {

constexpr int kFullChannel = 255;

// WCAG 2 relative luminance of one sRGB channel.
double linearChannel(int value) {
    const double c = value / static_cast<double>(kFullChannel);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour) {
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green) +
           0.0722 * linearChannel(colour.blue);
}

// colour moved step / 255 of the way to white.
Rgb towardsWhite(Rgb colour, int step) {
    const auto mix = [step](int channel) { return channel + (kFullChannel - channel) * step / kFullChannel; };
    return {mix(colour.red), mix(colour.green), mix(colour.blue)};
}

} // namespace

double contrastRatio(Rgb first, Rgb second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb readableOn(Rgb colour, Rgb background) {
    if (contrastRatio(colour, background) >= kMinimumTextContrast) return colour;
    // Lightness only grows with the step, so the least step that reads is found by halving.
    int low = 0;
    int high = kFullChannel;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (contrastRatio(towardsWhite(colour, middle), background) >= kMinimumTextContrast)
            high = middle;
        else
            low = middle;
    }
    return towardsWhite(colour, high);
}

Rgb listTextShade(Rgb stored) {
    for (const ColourChoice& choice : colourChoices())
        if (Rgb{choice.red, choice.green, choice.blue} == stored) return choice.shade;
    return readableOn(stored, kListBackground);
}

} // namespace pianta
