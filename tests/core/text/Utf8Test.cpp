/*
 * Checks the UTF-8 validator and two ways of repairing ill-formed text. repairUtf8 puts one U+FFFD
 * for each maximal ill-formed subpart, while repairConvertedUtf8 puts one for a whole run of bad
 * bytes. Both must leave well-formed text unchanged.
 */
#include "core/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pianta {
namespace {

// A macro and not a constant, so that it joins the string literals beside it: FFFD FFFD becomes
// one literal of six bytes.
#define FFFD "\xEF\xBF\xBD"

struct Utf8Case {
    const char* name;
    std::string input;
    bool valid;
    std::string repaired; // one U+FFFD per maximal ill-formed subpart
};

TEST(Utf8, ValidatesAndRepairsSequences) {
    // A start such as E4 B8 could still have become a character, so it counts as one subpart; E0
    // 80 could not, so E0, 80 and AF are replaced one by one. The NUL case passes its length of 3,
    // because a plain literal would end at the NUL.
    const Utf8Case cases[] = {
        {"empty", "", true, ""},
        {"ASCII", "abc", true, "abc"},
        {"two-byte", "\xC3\xA9", true, "\xC3\xA9"},
        {"three-byte Chinese", "中文", true, "中文"},
        {"four-byte U+1F600", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
        {"four-byte U+10FFFF", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
        {"lowest three-byte U+0800", "\xE0\xA0\x80", true, "\xE0\xA0\x80"},
        {"overlong two-byte slash", "\xC0\xAF", false, FFFD FFFD},
        {"overlong three-byte", "\xE0\x80\xAF", false, FFFD FFFD FFFD},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", false, FFFD FFFD FFFD FFFD},
        {"surrogate U+D800", "\xED\xA0\x80", false, FFFD FFFD FFFD},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, FFFD FFFD FFFD FFFD},
        {"lead byte F5", "\xF5\x80\x80\x80", false, FFFD FFFD FFFD FFFD},
        {"lone continuation byte", "a\x80z", false, "a" FFFD "z"},
        {"truncated at the end", "a\xE4\xB8", false, "a" FFFD},
        {"truncated four-byte at the end", "\xF0\x9F\x98", false, FFFD},
        {"truncated before ASCII", "\xE4\xB8z", false, FFFD "z"},
        {"truncated before another sequence", "\xE4\xB8\xE4\xB8\xAD", false, FFFD "中"},
        {"bytes FE FF", "\xFE\xFF", false, FFFD FFFD},
        {"NUL is valid", std::string("a\0b", 3), true, std::string("a\0b", 3)},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isValidUtf8(c.input), c.valid);
        const std::string repaired = repairUtf8(c.input);
        EXPECT_EQ(repaired, c.repaired);
        EXPECT_TRUE(isValidUtf8(repaired));
    }
}

TEST(Utf8, ConvertedTextGetsOneReplacementPerBadRun) {
    const Utf8Case cases[] = {
        {"well-formed kept", "a中\xF0\x9F\x98\x80", true, "a中\xF0\x9F\x98\x80"},
        // What glibc writes for UCS-4 code points past U+10FFFF: old five- and six-byte forms.
        {"six-byte form", "a\xFC\xBC\x9A\x83\xB3\xBBz", false, "a" FFFD "z"},
        {"five-byte form", "\xF8\x88\x80\x80\x80", false, FFFD},
        {"two forms in a row", "\xFC\xBC\x9A\x83\xB3\xBB\xF8\x88\x80\x80\x80", false, FFFD},
        {"surrogate", "\xED\xA0\x80", false, FFFD},
        {"runs apart", "\xED\xA0\x80-\xED\xA0\x80", false, FFFD "-" FFFD},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string repaired = repairConvertedUtf8(c.input);
        EXPECT_EQ(repaired, c.repaired);
        // Repair must not make the text longer than its input, with room for one U+FFFD of three
        // bytes: the 11 bytes of two forms in a row shrink to 3.
        EXPECT_LE(repaired.size(), std::max<std::size_t>(c.input.size(), 3));
    }
}

#undef FFFD

} // namespace
} // namespace pianta
