/*
 * Checks the text made from a millisecond count: seconds with up to three decimals and no trailing
 * zeros, so 1250 reads 1.25 and 100 reads 0.1.
 */
#include "core/text/ElapsedText.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(ElapsedTextTest, ElapsedSecondsWithoutTrailingZeros) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    for (const Case c : {Case{1250, "1.25秒"}, Case{2000, "2秒"}, Case{1, "0.001秒"}, Case{0, "0秒"},
                         Case{12345, "12.345秒"}, Case{100, "0.1秒"}}) {
        EXPECT_EQ(elapsedSecondsText(c.ms), c.text);
    }
}

} // namespace
} // namespace pianta
