/*
 * Checks that text colours are made readable on the list background. contrastRatio is the measure,
 * tested first on known pairs because the later tests judge shades by it. listTextShade must give
 * an offered colour the shade stored with its choice, and any other colour the result of
 * readableOn, which lightens only as far as kMinimumTextContrast asks.
 */
#include "core/config/ListTextColour.h"

#include "core/config/SettingKeys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pianta {
namespace {

TEST(ContrastRatioTest, KnownPairs) {
    struct Case {
        Rgb first;
        Rgb second;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance: white on black
    // gives 1.05 / 0.05 = 21, and pure blue on black 0.1222 / 0.05 = 2.44.
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0}, // the order does not matter
        {{40, 40, 40}, {40, 40, 40}, 1.0},
        {{0x77, 0x77, 0x77}, {255, 255, 255}, 4.48}, // the grey just short of AA on white
        {{255, 0, 0}, {255, 255, 255}, 4.0},
        {{0, 0, 255}, {0, 0, 0}, 2.44},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(contrastRatio(c.first, c.second), c.ratio, 0.01)
            << c.first.red << ',' << c.first.green << ',' << c.first.blue;
}

TEST(ListTextShadeTest, EveryOfferedColourReadsOnTheListBackground) {
    for (const ColourChoice& choice : colourChoices()) {
        const Rgb shade = listTextShade({choice.red, choice.green, choice.blue});
        EXPECT_EQ(shade, choice.shade) << choice.entryText;
        EXPECT_GE(contrastRatio(shade, kListBackground), kMinimumTextContrast) << choice.entryText;
    }
}

TEST(ListTextShadeTest, OfferedColoursStayApart) {
    // Two entries drawn alike would make one of them pointless.
    const auto choices = colourChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
        for (std::size_t j = i + 1; j < choices.size(); ++j)
            EXPECT_NE(choices[i].shade, choices[j].shade) << choices[i].entryText << choices[j].entryText;
}

TEST(ListTextShadeTest, AnyOtherColourIsLightenedJustEnough) {
    const Rgb colours[] = {{0, 0, 255}, {0, 0, 0},       {128, 0, 128},   {40, 40, 40},
                           {255, 0, 0}, {200, 200, 200}, {255, 255, 255}, {0, 128, 128}};
    for (const Rgb& colour : colours) {
        const Rgb shade = readableOn(colour, kListBackground);
        SCOPED_TRACE(testing::Message() << colour.red << ',' << colour.green << ',' << colour.blue);
        EXPECT_GE(contrastRatio(shade, kListBackground), kMinimumTextContrast);
        // An offered colour has a shade of its own in the table, which need not equal what
        // readableOn computes, so the two are compared only for the others.
        const bool offered = std::ranges::any_of(colourChoices(), [&](const ColourChoice& choice) {
            return Rgb{choice.red, choice.green, choice.blue} == colour;
        });
        if (!offered) {
            EXPECT_EQ(listTextShade(colour), shade);
        }
        if (contrastRatio(colour, kListBackground) >= kMinimumTextContrast) {
            EXPECT_EQ(shade, colour); // readable already: kept
            continue;
        }
        // Only lighter, and no lighter than needed: one shade darker no longer reads.
        EXPECT_GE(shade.red, colour.red);
        EXPECT_GE(shade.green, colour.green);
        EXPECT_GE(shade.blue, colour.blue);
        // Each channel steps back by one but never below the original colour. A red of 255 that
        // started at 255 stays there, as max(254, 255) is 255, and a channel left at 0 cannot turn
        // negative.
        const Rgb darker{std::max(shade.red - 1, colour.red), std::max(shade.green - 1, colour.green),
                         std::max(shade.blue - 1, colour.blue)};
        EXPECT_LT(contrastRatio(darker, kListBackground), kMinimumTextContrast);
    }
}

} // namespace
} // namespace pianta
