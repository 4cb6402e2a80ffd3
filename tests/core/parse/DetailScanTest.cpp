// The one-pass reader of detail pages against the pattern it follows: on many small pages made of the
// pattern's texts, pieces and look-alikes in any order, it finds what the engine finds when the pattern
// is tried at every start: the match that starts last.

#include "core/parse/DetailScan.h"
#include "core/parse/DetailLinks.h"
#include "core/parse/Pattern.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

namespace pianta {
namespace {

// What the engine matches when the pattern is tried anchored at each character, from the last;
// hitLimit when a try ran out of steps, and the engine cannot tell.
LastMatch lastStartingMatch(const std::string& page) {
    static const auto anchored = Pattern::compile(kDetailPattern, {.anchored = true});
    Matcher matcher(*anchored);
    LastMatch last;
    last.groups.assign(3, std::string());
    for (std::size_t at = page.size() + 1; at-- > 0;) {
        if (at < page.size() && (static_cast<unsigned char>(page[at]) & 0xC0) == 0x80) continue;
        const MatchOutcome outcome = matcher.find(page, at, Matcher::startStepLimit());
        if (outcome == MatchOutcome::OutOfSteps) {
            last.hitLimit = true;
            return last;
        }
        if (outcome != MatchOutcome::Matched) continue;
        last.found = true;
        for (int j = 1; j <= 3; ++j)
            last.groups[static_cast<std::size_t>(j - 1)] = std::string(matcher.group(j));
        return last;
    }
    return last;
}

// The pattern's texts in the order it needs them, with the link texts between.
constexpr std::array<const char*, 14> kInOrder = {
    R"(<a id="download" href=")",
    "down.php",
    R"(">点击此处下载种子</a)",
    R"(id="magnet" href=")",
    "magnet:?xt=1",
    "&tr=",
    R"(<div class="intro")",
    "img",
    " alt=\"a\" ",
    R"(src=")",
    "p.jpg",
    "\"",
    " border=0 ",
    "/>",
};
// The same texts in other cases or cut short, and what lies around them on a real page.
constexpr std::array<const char*, 18> kNoise = {
    R"(<A ID="DOWNLOAD" HREF=")",
    R"(<a id="download" href)",
    R"(">点击此处下载)",
    R"(ID="Magnet" Href=")",
    "&TR=",
    "&t",
    R"(<DIV CLASS="INTRO")",
    "IMG",
    R"(SRC=")",
    "\"",
    "/>",
    "/",
    ">",
    "\n",
    "\r\n",
    "x",
    "磁力",
    " ",
};

// A page that walks the pattern's texts in order once or twice, leaving some out and putting noise
// between them.
std::string somePage(std::mt19937& random) {
    std::bernoulli_distribution kept(0.93);
    std::uniform_int_distribution<int> noiseCount(0, 2);
    std::uniform_int_distribution<std::size_t> noise(0, kNoise.size() - 1);
    std::uniform_int_distribution<int> walks(1, 3);
    std::string page;
    for (int walk = walks(random); walk > 0; --walk)
        for (const char* text : kInOrder) {
            if (kept(random)) page += text;
            for (int k = noiseCount(random); k > 0; --k)
                page += kNoise[noise(random)];
        }
    return page;
}

TEST(DetailScanTest, FindsWhatThePatternFindsAtTheLastStartThatMatches) {
    std::mt19937 random(20240611);
    int matched = 0;
    int untold = 0;
    constexpr int kPages = 20000;
    for (int n = 0; n < kPages; ++n) {
        const std::string page = somePage(random);
        const LastMatch expected = lastStartingMatch(page);
        if (expected.hitLimit) {
            ++untold;
            continue;
        }
        const LastMatch read = lastDetailMatch(page);
        ASSERT_EQ(read.found, expected.found) << page;
        ASSERT_EQ(read.groups, expected.groups) << page;
        matched += expected.found ? 1 : 0;
    }
    // Enough of the pages match for the comparison to mean something, and enough do not.
    EXPECT_GT(matched, kPages / 10);
    EXPECT_LT(matched, kPages * 9 / 10);
    EXPECT_LT(untold, kPages / 100) << "pages the engine could not read";
}

} // namespace
} // namespace pianta
