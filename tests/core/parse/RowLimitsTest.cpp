// What a hostile page costs the list parsers: a row that drives the matcher into its step limit loses
// that row alone, the page's budget of steps ends a page that would take too long, with or without
// the JIT, and a page yields at most kMaxRowsPerPage rows. The parse says what it could not read.

#include "SiteRows.h"
#include "core/parse/ListParsers.h"

#include <gtest/gtest.h>

#include <string>

namespace pianta {
namespace {

using test::nearMissLine;
using test::runawayRow;
using test::sitePage;
using test::siteRow;

constexpr ReleaseView kViews[] = {ReleaseView::Split, ReleaseView::WholeName};
constexpr MatchEngine kEngines[] = {MatchEngine::Jit, MatchEngine::Interpreter};

std::string goodRows(int count, int first = 1) {
    std::string rows;
    for (int n = first; n < first + count; ++n)
        rows += siteRow("Inception.2010.BD1080P.English.CHS-ENG.Qz7Lb", n);
    return rows;
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string trace(ReleaseView view, MatchEngine engine) {
    return std::string(view == ReleaseView::Split ? "split" : "whole name") +
           (engine == MatchEngine::Jit ? ", JIT" : ", interpreter");
}

TEST(RowLimitsTest, AHostileRowLosesThatRowAloneAndThePageSaysSo) {
    struct Case {
        const char* name;
        std::string before; // hostile text before 50 good rows
        int unread;         // rows given up in either view
    };
    const Case cases[] = {
        // A line that starts like a row, after a <tr>, and offers the lazy gaps some 40 links; it holds
        // no name link, so it is no row and costs nothing.
        {"one near-miss line", nearMissLine(), 0},
        {"50 KB of near-miss lines", repeated(nearMissLine(), 125), 0},
        // Rows that hold everything a row pattern needs and run into the step limit.
        {"one runaway row", runawayRow(), 1},
        {"50 KB of runaway rows", repeated(runawayRow(), 50), 50},
    };
    for (const Case& c : cases) {
        for (const ReleaseView view : kViews) {
            for (const MatchEngine engine : kEngines) {
                SCOPED_TRACE(std::string(c.name) + ", " + trace(view, engine));
                const ListPage list = parseListPage(sitePage(c.before + goodRows(50)), view, engine);
                ASSERT_EQ(list.releases.size(), 50u) << "every row after the hostile text is read";
                EXPECT_EQ(list.releases.front().link, test::rowLink(1));
                EXPECT_EQ(list.unreadRows, c.unread);
                EXPECT_EQ(list.incomplete, c.unread > 0);
                EXPECT_FALSE(list.budgetSpent);
                EXPECT_FALSE(list.capped);
            }
        }
    }
}

TEST(RowLimitsTest, ThePageBudgetEndsAPageThatWouldTakeTooLong) {
    // Good rows, then more runaway rows than the page's budget pays for, then good rows again: the
    // rows before are kept, the page is incomplete, and the parse ends whatever the engine.
    const std::string page = sitePage(goodRows(5) + repeated(runawayRow(), 2'000) + goodRows(5, 6));
    for (const ReleaseView view : kViews) {
        for (const MatchEngine engine : kEngines) {
            SCOPED_TRACE(trace(view, engine));
            const ListPage list = parseListPage(page, view, engine);
            EXPECT_EQ(list.releases.size(), 5u);
            EXPECT_TRUE(list.budgetSpent);
            EXPECT_TRUE(list.incomplete);
            EXPECT_GT(list.unreadRows, 100);
            EXPECT_LT(list.unreadRows, 2'000) << "the budget ran out before the end of the runaway rows";
        }
    }
}

TEST(RowLimitsTest, PagesOfBareRowStartsAreNoRowsAndEndWithoutJit) {
    // Tens of thousands of row starts before the end of a page: matched against the whole rest of the
    // page from each start, they took the interpreter 20 s. Cut into rows they are short, hold no
    // release, and are not tried at all.
    const std::string end = "</table></body></html>";
    const struct {
        const char* name;
        std::string page;
        std::size_t rows;
    } cases[] = {
        {"<tr x 33,000", repeated("<tr", 33'000) + end, 0},
        {"<tr><td nowrap x 10,000", repeated("<tr><td nowrap=\"nowrap\">", 10'000) + end, 0},
        {"<tr x 33,000 then rows", repeated("<tr", 33'000) + goodRows(3) + end, 3},
    };
    for (const auto& c : cases) {
        for (const ReleaseView view : kViews) {
            SCOPED_TRACE(std::string(c.name) + ", " + trace(view, MatchEngine::Interpreter));
            const ListPage list = parseListPage(c.page, view, MatchEngine::Interpreter);
            EXPECT_EQ(list.releases.size(), c.rows);
            EXPECT_FALSE(list.incomplete) << "there is nothing on the page that could not be read";
        }
    }
}

TEST(RowLimitsTest, AWholePageOfRunawayRowsAtTheBodyCapEndsIncompleteWithoutJit) {
    const std::string row = runawayRow();
    const std::string page = repeated(row, static_cast<int>(32u * 1024 * 1024 / row.size()));
    for (const ReleaseView view : kViews) {
        SCOPED_TRACE(trace(view, MatchEngine::Interpreter));
        const ListPage list = parseListPage(page, view, MatchEngine::Interpreter);
        EXPECT_TRUE(list.releases.empty());
        EXPECT_TRUE(list.budgetSpent);
        EXPECT_TRUE(list.incomplete);
    }
}

TEST(RowLimitsTest, APageYieldsAtMostTheRowCap) {
    const std::string atCap = goodRows(static_cast<int>(kMaxRowsPerPage));
    const struct {
        const char* name;
        std::string page;
        bool capped;
    } cases[] = {
        {"exactly the cap", sitePage(atCap), false},
        {"one row more", sitePage(atCap + goodRows(1, static_cast<int>(kMaxRowsPerPage) + 1)), true},
        {"the cap, then rows that are no rows", sitePage(atCap + repeated("<tr><td>x</td></tr>\r\n", 100)),
         false},
    };
    for (const auto& c : cases) {
        for (const ReleaseView view : kViews) {
            SCOPED_TRACE(std::string(c.name) + ", " + trace(view, MatchEngine::Jit));
            const ListPage list = parseListPage(c.page, view);
            ASSERT_EQ(list.releases.size(), kMaxRowsPerPage);
            EXPECT_EQ(list.releases.back().link, test::rowLink(static_cast<int>(kMaxRowsPerPage)));
            EXPECT_EQ(list.capped, c.capped);
            EXPECT_FALSE(list.incomplete);
        }
    }
}

TEST(RowLimitsTest, ARowLongerThanAnyRealRowIsGivenUp) {
    // A release row with 16 KiB of padding inside is no row of the site: it is given up, and the page
    // says so. A long stretch after a row start that holds nothing of a row is passed over silently.
    std::string padded = siteRow("Interstellar.2014.HD1080P.English.CHS.Qz7Lb", 2);
    padded.insert(padded.find("<td>2.63GB"), "<!--" + std::string(16 * 1024, ' ') + "-->");
    const struct {
        const char* name;
        std::string middle;
        int unread;
    } cases[] = {
        {"a padded release row", padded, 1},
        {"a long row of filler", "<tr><td>" + std::string(64 * 1024, 'x') + "</td></tr>\r\n", 0},
        {"a row start and no end", "<tr>" + std::string(64 * 1024, 'x'), 0},
    };
    for (const auto& c : cases) {
        for (const ReleaseView view : kViews) {
            SCOPED_TRACE(std::string(c.name) + ", " + trace(view, MatchEngine::Jit));
            const ListPage list = parseListPage(sitePage(goodRows(1) + c.middle + goodRows(1, 3)), view);
            ASSERT_EQ(list.releases.size(), 2u);
            EXPECT_EQ(list.releases[0].link, test::rowLink(1));
            EXPECT_EQ(list.releases[1].link, test::rowLink(3));
            EXPECT_EQ(list.unreadRows, c.unread);
            EXPECT_EQ(list.incomplete, c.unread > 0);
        }
    }
}

} // namespace
} // namespace pianta
