// Conversions keep their bounds whatever the bytes and whatever the charset: each ends, writes at most
// three bytes of text per input byte (plus a little for what a stateful converter holds back), and
// gives well-formed UTF-8. How long they take is measured in bench/DecodeBench.cpp.

#include "core/text/Charset.h"
#include "core/text/CharsetConversion.h"
#include "core/text/Utf8.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pianta {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Three bytes of UTF-8 per input byte, and 32 for a converter's held-back state and a last replacement.
std::size_t OutputBound(std::size_t inputBytes) {
    return 3 * inputBytes + 32;
}

std::size_t Count(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

TEST(ConversionBounds, AShiftJisx0213PageThatRanAwayIsDecodedToItsEnd) {
    // A list page in UTF-8 with runs of 0x86 bytes: read as Shift_JISX0213, each 0x86 0x86 is two code
    // points, and iconv out of output room there wrote the same text again and again.
    const std::string page = test::ReadFixture("decode-runaway.html");
    const auto text = convertToUtf8(page, "Shift_JISX0213");
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->size(), OutputBound(page.size()));
    EXPECT_TRUE(isValidUtf8(*text));
    EXPECT_TRUE(text->ends_with("<td>980MB</td")) << "the page was not read to its end";
    EXPECT_EQ(Count(*text, "\xCB\xA5\xCB\xA9"), Count(page, "\x86\x86"))
        << "each 0x86 0x86 is U+02E5 U+02E9 once";
}

// Random bytes mixed with what each charset's converter keeps state for: escapes, shifts, characters
// that are two code points, byte-order marks.
struct StatefulCase {
    const char* charset;
    std::vector<std::string> pieces;
};

TEST(ConversionBounds, StatefulAndWideCharsetsStayWithinTheBoundOnAnyBytes) {
    const StatefulCase cases[] = {
        // A long run of 0x86: the converter runs out of room inside it.
        {"Shift_JISX0213", {std::string(3000, '\x86'), "\x86\x86", "\x82\xF5", "\x86\x63", "\x81"}},
        {"EUC-JISX0213", {"\xA4\xF7", "\xAB\xC4", "\xA5\xF7", "\x8F"}},
        {"ISO-2022-JP", {"\x1B$B", "\x1B(B", "\x1B(J", "\x1B$@", "\x0E", "\x0F", "\x24\x22"}},
        {"ISO-2022-CN-EXT", {"\x1B$A", "\x1B$)A", "\x1B$*H", "\x1BN", "\x0E", "\x0F"}},
        {"UTF-7", {"+", "-", "+AGEAYg-", "+2D3cAA", "+/v8"}},
        {"UTF-16", {"\xFF\xFE", "\xFE\xFF", "\xD8\x3D\xDE\x00", "\x00<"}},
        {"UTF-32", {"\xFF\xFE\x00\x00", "\x00\x00\xFE\xFF", "\x00\x00\x00<", "\x00\x01\xF6\x00"}},
        // Code points past U+10FFFF, which glibc writes in the old six-byte form.
        {"UCS-4", {"\x7C\x9A\x83\xB3", "\x00\x00\x00<", "\x00\x00\xD8\x00"}},
        {"GB18030", {"\x81\x30\x81\x30", "\x94\x39\xFC\x36", "\xD6\xD0", "\x81", "\xFF"}},
        {"BIG5-HKSCS", {"\x88\x62", "\x88\x64", "\xA4\xA4", "\x88"}},
        {"TSCII", {"\x82", "\x87", "\xAA"}},
    };
    std::mt19937 random(20240917);
    for (const StatefulCase& c : cases) {
        SCOPED_TRACE(c.charset);
        for (int round = 0; round < 4; ++round) {
            std::string bytes;
            while (bytes.size() < 256 * 1024) {
                if (random() % 2)
                    bytes += c.pieces[random() % c.pieces.size()];
                else
                    bytes += static_cast<char>(random());
            }
            const auto text = convertToUtf8(bytes, c.charset);
            ASSERT_TRUE(text.has_value()) << "the system's converter lacks the charset";
            EXPECT_LE(text->size(), OutputBound(bytes.size()));
            EXPECT_TRUE(isValidUtf8(*text));
        }
    }
}

TEST(ConversionBounds, TextGrowingPastTheBoundIsCutThereAndMarked) {
    // In TSCII 0x82 is one Tamil ligature of four code points: twelve bytes of UTF-8 per byte.
    const std::string ligatures(10'000, '\x82');
    const auto text = convertToUtf8(ligatures, "TSCII");
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->size(), OutputBound(ligatures.size()));
    EXPECT_GT(text->size(), 2 * ligatures.size()) << "cut before the bound";
    EXPECT_TRUE(isValidUtf8(*text));
    EXPECT_TRUE(text->ends_with(kReplacement));
}

TEST(ConversionBounds, APageTooFullOfBadBytesEndsInOneReplacement) {
    // Every byte of 0xFF... is refused by UTF-32 on its own: one converter call each. Past the limit,
    // the rest is one replacement.
    const std::string bytes(kMaxReplacedBytes + 5000, '\xFF');
    const auto text = convertToUtf8(bytes, "UTF-32");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), (kMaxReplacedBytes + 1) * kReplacement.size());
    EXPECT_EQ(Count(*text, kReplacement), kMaxReplacedBytes + 1);
}

TEST(ConversionBounds, GbkTextOfConfigIniKeepsEveryByteHoweverManyAreBad) {
    // 0x81 0x30 opens a four-byte character that 0x81 0x20 breaks: the converter refuses the 0x81, and
    // the rest follows. The GBK text of config.ini never stops at a limit: nothing of it may be lost.
    std::string bytes;
    for (std::size_t i = 0; i <= kMaxReplacedBytes; ++i)
        bytes += "\x81\x30\x81\x20";
    bytes += "[end]";
    const std::string text = gb18030ToUtf8(bytes);
    EXPECT_TRUE(text.ends_with("0" + kReplacement + " [end]"));
    EXPECT_EQ(Count(text, kReplacement), 2 * (kMaxReplacedBytes + 1));
}

} // namespace
} // namespace pianta
