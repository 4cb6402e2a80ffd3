/*
 * Checks how RegexService matches, captures and replaces, using its public calls alone. Create
 * runs a pattern over a subject, and the service then answers counts, texts, groups and Replace
 * from that result until the next Create takes its place. Matches and groups are numbered from 1,
 * and a read outside them gives an empty text. A table run with the default options covers the
 * engine's rules, and the tests after it cover the optional arguments, a failed Create and a match
 * set kept past the next Create.
 */
#include "parse/RegexService.h"

#include <gtest/gtest.h>

#include <string>

namespace pianta {
namespace {

// The subject is a std::string because one case holds a NUL byte, where a C string would end; that
// case passes the length 3 explicitly.
struct EngineCase {
    const char* name;
    const char* pattern;
    std::string subject;
    int count;
    const char* firstMatch; // text of match 1 when count > 0
};

// The engine rules the site's patterns rely on.
const EngineCase kEngineCases[] = {
    {"no match is still a match set", "zzz", "abc", 0, ""},
    {"dot refuses the line feed", "a.b", "a\nb", 0, ""},
    {"dot takes the carriage return", "a.b", "a\rb", 1, "a\rb"},
    {"any-character class crosses lines", "a[\\s\\S]b", "a\nb", 1, "a\nb"},
    {"bar inside brackets is a character", "a[\\s|\\S]b", "a|b", 1, "a|b"},
    {"letters ignore case", "[A-Z]+", "abc", 1, "abc"},
    {"brand token in any capitalisation", "Qz7Lb", "x.QZ7LB.y", 1, "QZ7LB"},
    {"range by code value takes punctuation", "[A-z]+", "^_`[]\\", 1, "^_`[]\\"},
    {"one dot is one character", "a.c", "a中c", 1, "a中c"},
    {"lazy takes the fewest", "<(.*?)>", "<a><b>", 2, "<a>"},
    {"greedy bounded repetition takes the most", "[0-9]{4,8}", "1234567890123", 2, "12345678"},
    {"anchors work at line ends", "^b$", "a\nb\nc", 1, "b"},
    {"matches do not overlap", "aa", "aaaa", 2, "aa"},
    {"empty matches advance", "x*", "ab", 3, ""},
    {"NUL bytes are ordinary characters", "a.b", std::string("a\0b", 3), 1, ""},
    {"invalid UTF-8 is repaired, not fatal", "b+", "a\xff\xfe" "bb", 1, "bb"},
};

TEST(RegexServiceTest, FollowsTheEngineRules) {
    for (const EngineCase& c : kEngineCases) {
        SCOPED_TRACE(c.name);
        RegexService regex;
        EXPECT_TRUE(regex.Create(c.pattern, c.subject));
        // ASSERT leaves the whole test, not just this round, so a wrong count keeps the later
        // cases from running.
        ASSERT_EQ(regex.MatchCount(), c.count);
        // An empty firstMatch leaves the text unchecked, so "x*" on "ab" rests on its count: empty
        // matches at 0, 1 and 2 make 3.
        if (c.count > 0 && std::string(c.firstMatch) != "") {
            EXPECT_EQ(regex.MatchText(1), c.firstMatch);
        }
    }
}

TEST(RegexServiceTest, CaseSensitiveAndSingleMatchOptions) {
    RegexService regex;
    ASSERT_TRUE(regex.Create("[A-Z]", "abc", /*caseSensitive=*/true));
    EXPECT_EQ(regex.MatchCount(), 0);
    // With global on, "abc" would give three matches; with it off, the search stops at the first.
    ASSERT_TRUE(regex.Create("[a-z]", "abc", false, true, /*global=*/false));
    EXPECT_EQ(regex.MatchCount(), 1);
    // Without multiline, ^ holds only at the start of the subject, so the b after the line feed is
    // not found.
    ASSERT_TRUE(regex.Create("^b", "a\nb", false, /*multiline=*/false));
    EXPECT_EQ(regex.MatchCount(), 0);
}

TEST(RegexServiceTest, InvalidPatternGivesFalseAndNoMatches) {
    RegexService regex;
    // Three matches are held first, so the failed Create has something to clear.
    ASSERT_TRUE(regex.Create("a", "aaa"));
    EXPECT_FALSE(regex.Create("a(b", "aaa"));
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.SubMatchCount(), 0);
    EXPECT_EQ(regex.MatchText(1), "");
    EXPECT_EQ(regex.GetPattern(), "");
}

TEST(RegexServiceTest, GroupsCountFromOneAndAbsentGroupsAreEmpty) {
    RegexService regex;
    // The first match is the "a" before the space, where (b)? takes no part; the second is "ab".
    // SubMatchCount counts the pattern's groups, not those that matched.
    ASSERT_TRUE(regex.Create("(a)(b)?", "xa ab"));
    ASSERT_EQ(regex.MatchCount(), 2);
    EXPECT_EQ(regex.SubMatchCount(), 2);
    EXPECT_EQ(regex.SubMatchText(1, 1), "a");
    EXPECT_EQ(regex.SubMatchText(1, 2), "");
    EXPECT_EQ(regex.SubMatchText(2, 2), "b");
    // Reads outside the matches or the groups give "".
    EXPECT_EQ(regex.SubMatchText(0, 1), "");
    EXPECT_EQ(regex.SubMatchText(3, 1), "");
    EXPECT_EQ(regex.SubMatchText(1, 3), "");
    EXPECT_EQ(regex.MatchText(0), "");
}

TEST(RegexServiceTest, QuoteTokenBecomesADoubleQuote) {
    RegexService regex;
    // The last argument turns the token replacement on, and GetPattern then gives the pattern
    // after it.
    ASSERT_TRUE(regex.Create("href=#引号(.*?)#引号", "<a href=\"x.html\">", false, true, true, true));
    EXPECT_EQ(regex.GetPattern(), "href=\"(.*?)\"");
    EXPECT_EQ(regex.SubMatchText(1, 1), "x.html");
    // Without the option the token is taken literally.
    ASSERT_TRUE(regex.Create("#引号", "#引号 \""));
    EXPECT_EQ(regex.MatchCount(), 1);
}

TEST(RegexServiceTest, ReplaceExpandsGroupReferences) {
    RegexService regex;
    ASSERT_TRUE(regex.Create("(\\w)(\\d)", "a1 b2"));
    EXPECT_EQ(regex.Replace("$2$1"), "1a 2b");
    EXPECT_EQ(regex.Replace("[$&]$$"), "[a1]$ [b2]$");
    EXPECT_EQ(regex.Replace("$9"), "$9 $9"); // no such group: taken literally
    ASSERT_TRUE(regex.Create("b", "abc", false, true, /*global=*/false));
    // $` is the text before the match and $' the text after it, so b in "abc" becomes "<a|c>"
    // between the untouched a and c.
    EXPECT_EQ(regex.Replace("<$`|$'>"), "a<a|c>c");
}

TEST(RegexServiceTest, MatchesStayValidAfterTheServiceMovesOn) {
    RegexService regex;
    ASSERT_TRUE(regex.Create("(\\d+)", "10 20 30"));
    // The held set must keep its own hold on the texts, as the next Create replaces the service's
    // result.
    const MatchSet held = regex.Matches();
    ASSERT_TRUE(regex.Create("x", "nothing here"));
    EXPECT_EQ(regex.MatchCount(), 0);
    ASSERT_EQ(held.Count(), 3);
    EXPECT_EQ(held.Group(3, 1), "30");
}

} // namespace
} // namespace pianta
