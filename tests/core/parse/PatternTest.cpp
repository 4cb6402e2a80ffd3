#include "core/parse/Pattern.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pianta {
namespace {

constexpr bool kJitChoices[] = {true, false};

// The text of a pattern with many lazy gaps that can never complete on the near-miss text below.
constexpr std::string_view kGaps =
    R"re(<tr[\s\S]*?nowrap="nowrap">(.*?)</td[\s\S]*?href="(.*?)".*?target="_blank">)re";

std::string nearMiss() {
    std::string text = "<tr>\r\n<td nowrap=\"nowrap\">x</td><td><a ";
    for (int i = 0; i < 40; ++i)
        text += "href=\"a\" ";
    return text + "\r\n";
}

TEST(PatternTest, WithoutJitTheInterpreterRunsAndFindsTheSame) {
    const auto interpreted = Pattern::compile("(b+)c", {.jit = false});
    ASSERT_NE(interpreted, nullptr);
    EXPECT_FALSE(interpreted->usesJit());
    const auto jit = Pattern::compile("(b+)c");
    for (const auto& pattern : {interpreted, jit}) {
        Matcher matcher(*pattern);
        ASSERT_EQ(matcher.find("aabbbcd", 0, 1'000), MatchOutcome::Matched);
        EXPECT_EQ(matcher.group(1), "bbb");
        EXPECT_EQ(matcher.bounds(), (std::pair<std::size_t, std::size_t>{2, 6}));
    }
    EXPECT_NE(Pattern::cached("x", {.jit = false}), Pattern::cached("x"));
}

// Each thread that matches gets its own engine state, which goes when the thread ends; threads that
// come and go (as a pool's do when idle) leave the process sound, the freed memory used again.
TEST(PatternTest, ThreadsThatMatchAndEndLeaveTheProcessSound) {
    constexpr int kRounds = 50;
    constexpr int kThreads = 8;
    const auto pattern = Pattern::compile("(b+)c");
    ASSERT_NE(pattern, nullptr);
    std::atomic<int> found = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&] {
                Matcher matcher(*pattern);
                if (matcher.find("aabbbcd", 0, 1'000) == MatchOutcome::Matched) ++found;
                std::vector<std::string> churn(16, std::string(24, 'x')); // blocks of the engine state's size
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(found, kRounds * kThreads);
}

TEST(PatternTest, AnAnchoredPatternMatchesOnlyWhereTheTryStarts) {
    for (const bool jit : kJitChoices) {
        SCOPED_TRACE(jit ? "JIT" : "interpreter");
        const auto pattern = Pattern::compile("<tr>(.)", {.anchored = true, .jit = jit});
        Matcher matcher(*pattern);
        const std::string_view text = "x<tr>1<TR>2";
        EXPECT_EQ(matcher.find(text, 0, 1'000), MatchOutcome::NoMatch);
        EXPECT_EQ(matcher.group(1), "");
        ASSERT_EQ(matcher.find(text, 1, 1'000), MatchOutcome::Matched);
        EXPECT_EQ(matcher.group(1), "1");
        ASSERT_EQ(matcher.find(text, 6, 1'000), MatchOutcome::Matched);
        EXPECT_EQ(matcher.group(1), "2");
        EXPECT_EQ(matcher.find(text, 99, 1'000), MatchOutcome::NoMatch);
    }
}

TEST(PatternTest, ATryThatRunsOutOfStepsSaysSoAndAnotherWithMoreStepsEnds) {
    const std::string text = nearMiss();
    for (const bool jit : kJitChoices) {
        SCOPED_TRACE(jit ? "JIT" : "interpreter");
        const auto pattern = Pattern::compile(kGaps, {.anchored = true, .jit = jit});
        Matcher matcher(*pattern);
        EXPECT_EQ(matcher.find(text, 0, 1'000), MatchOutcome::OutOfSteps);
        EXPECT_EQ(matcher.find(text, 0, Matcher::startStepLimit()), MatchOutcome::OutOfSteps);
        // With the link's end on the same line, the same pattern matches within a few hundred steps.
        const std::string ended = text.substr(0, text.size() - 2) + "target=\"_blank\">";
        EXPECT_EQ(matcher.find(ended, 0, 1'000), MatchOutcome::Matched);
    }
}

TEST(PatternTest, AWholeTextSearchEndsAtItsStepBudget) {
    // Thousands of start positions on one line, each costing less than the per-start limit before it
    // fails: the search as a whole stops at its budget instead of taking minutes without JIT.
    std::string line;
    for (int i = 0; i < 4'500; ++i)
        line += R"(<span class="current">)";
    const std::string page = R"(<span class="current">7</span>)" + line;
    for (const bool jit : kJitChoices) {
        SCOPED_TRACE(jit ? "JIT" : "interpreter");
        const auto pattern = Pattern::compile(R"re(<span class="current">(.*?)</span>)re", {.jit = jit});
        const LastMatch last = findLast(*pattern, page);
        EXPECT_TRUE(last.hitLimit);
        ASSERT_TRUE(last.found);
        EXPECT_EQ(last.groups, std::vector<std::string>{"7"});
        const MatchSet all = findAll(*pattern, page);
        EXPECT_TRUE(all.hitLimit());
        EXPECT_EQ(all.count(), 1);
    }
}

TEST(PatternTest, AStartPositionThatRunsOutOfStepsHidesNoLaterMatch) {
    // A decoy opening whose lazy gap would cross 200,000 characters, then a match close at hand.
    const std::string page = "<b>" + std::string(200'000, 'y') + "\n<b>x</b>7";
    for (const bool jit : kJitChoices) {
        SCOPED_TRACE(jit ? "JIT" : "interpreter");
        const auto pattern = Pattern::compile(R"re(<b>[\s\S]*?</b>(\d))re", {.jit = jit});
        const LastMatch last = findLast(*pattern, page);
        EXPECT_TRUE(last.hitLimit);
        ASSERT_TRUE(last.found);
        EXPECT_EQ(last.groups, std::vector<std::string>{"7"});
        const MatchSet all = findAll(*pattern, page);
        EXPECT_TRUE(all.hitLimit());
        ASSERT_EQ(all.count(), 1);
        EXPECT_EQ(all.text(1), "<b>x</b>7");
    }
}

TEST(PatternTest, FindLastReadsTheLastOfTheMatchesFindAllFinds) {
    const struct {
        const char* name;
        std::string pattern;
        std::string text;
        bool found;
        std::vector<std::string> groups;
    } cases[] = {
        {"several matches", "(a)(x)?(b+)", "ab abbb ab", true, {"a", "", "b"}},
        {"none", "(z)", "abc", false, {""}},
        {"invalid UTF-8 is repaired",
         "(.)c",
         "\xFF"
         "c",
         true,
         {"\xEF\xBF\xBD"}},
        {"empty text", "(a*)", "", true, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pattern = Pattern::compile(c.pattern);
        const LastMatch last = findLast(*pattern, c.text);
        EXPECT_EQ(last.found, c.found);
        EXPECT_EQ(last.groups, c.groups);
        EXPECT_FALSE(last.hitLimit);
        const MatchSet all = findAll(*pattern, c.text);
        EXPECT_EQ(all.count() > 0, c.found);
        for (int j = 1; c.found && j <= pattern->groupCount(); ++j)
            EXPECT_EQ(all.group(all.count(), j), last.groups[static_cast<std::size_t>(j - 1)]);
    }
}

} // namespace
} // namespace pianta
