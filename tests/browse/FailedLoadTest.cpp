// Loads that fail, as the browse controller takes them: a step or a reload that fails keeps the user's
// place and says why, the same step tries again and a reload tries the failed load again; a new listing
// that fails shows nothing, counts nothing and still rests the controls; a page read in part says what
// it lacks; and each load's time is its own.

#include "support/BrowseRig.h"

#include "Catalogue.h"
#include "ListPage.h"

#include "core/net/FetchTexts.h"
#include "core/parse/ListParsers.h"
#include "support/Fixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// The place the user is at: the rows, the page and the paging buttons.
struct Place {
    Cells rows;
    std::optional<std::string> page;
    PagingButtons buttons;
    // Compares rows, page and buttons together, so one EXPECT_EQ on two places fails if a failed
    // load moved any of them.
    bool operator==(const Place&) const = default;
};

// Everything is held by value: a place taken before the failures stays as it was while the rig
// loads on.
Place placeOf(BrowseRig& rig) {
    return {modelCells(rig.model), rig.controller.listing().currentPage, rig.controller.pagingEnabled()};
}

// Each reason gets a rig of its own, so the second run starts from a site that answers again.
TEST(FailedStepTest, KeepsTheUsersPlaceSaysWhyAndTheSameStepOrAReloadTriesAgain) {
    for (const char* reason : {"HTTP 500", "无法连接服务器"}) {
        SCOPED_TRACE(reason);
        BrowseRig rig;
        ASSERT_TRUE(rig.chooseCategory(2));
        ASSERT_TRUE(rig.page(PageStep::Next));
        ASSERT_TRUE(rig.page(PageStep::Next));
        // Page 3 lies inside the listing, so both Next and Previous are allowed steps from here.
        const Place before = placeOf(rig);
        ASSERT_EQ(before.page, std::optional<std::string>("3"));
        ASSERT_EQ(before.rows.size(), 50u);

        // Stays in force for every request until it is called again with an empty reason further
        // down.
        rig.site.failEverything(reason);
        // Next twice shows that a failed step can be repeated. Previous then has to count from the
        // page on show, not from the one that failed: 3 - 1 = 2, where counting from the failed
        // page 4 would ask for 3.
        for (const PageStep step : {PageStep::Next, PageStep::Next, PageStep::Previous}) {
            ASSERT_TRUE(rig.page(step));
            EXPECT_EQ(placeOf(rig), before);
            EXPECT_EQ(rig.controller.status().state, LoadState::Failed);
            EXPECT_EQ(rig.controller.status().note, QString::fromUtf8(reason));
            EXPECT_TRUE(rig.controller.reloadEnabled());
        }
        EXPECT_EQ(rig.site.requests().back(), "/index.php?sort_id=3&page=2") << "the previous page was asked";

        // A reload tries the failed load again, at once.
        ASSERT_TRUE(rig.page(PageStep::Next));
        // The last failure must be the step to page 4 while page 3 is on show: the reload then
        // asks for page=4, which tells a retry apart from loading the shown page again.
        rig.site.failEverything({});
        rig.controller.reload();
        ASSERT_TRUE(rig.settle());
        EXPECT_EQ(rig.site.requests().back(), "/index.php?sort_id=3&page=4");
        EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("4"));
        EXPECT_EQ(rig.controller.status().state, LoadState::Done);
        EXPECT_EQ(rig.controller.pagingEnabled(), (PagingButtons{true, true}));
        // The place did move this time: page 4's rows replaced those kept from page 3.
        EXPECT_NE(placeOf(rig).rows, before.rows);
        // Then a reload loads the page on show again.
        rig.site.clearRequests();
        rig.controller.reload();
        ASSERT_TRUE(rig.settle());
        // Compares the whole list, emptied just before, so a second request or one for another
        // page would fail here.
        EXPECT_EQ(rig.site.requests(), std::vector<std::string>{"/index.php?sort_id=3&page=4"});
        EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("4"));
    }
}

// The reason is both what the site is told to fail with and the note expected in the status; the
// name becomes part of the test's name.
struct FailureCase {
    const char* name;
    const char* reason;
};

// googletest finds this by its name and the argument's namespace, and prints the case by name
// instead of as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// googletest builds the fixture anew for each test and case, so no failure or cooldown carries
// over in the rig.
class FailedListingTest : public testing::TestWithParam<FailureCase> {
  protected:
    // What an empty failed listing looks like: it stands at page 1 of 1 with 0 releases, and with
    // nowhere to step both button pairs are off.
    void expectNothingShown() {
        const ListStatus& status = rig.controller.status();
        EXPECT_EQ(status.state, LoadState::Failed);
        EXPECT_EQ(status.note, QString::fromUtf8(GetParam().reason));
        EXPECT_EQ(rig.model.rowCount(), 0);
        EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("1"));
        EXPECT_EQ(status.releases, QStringLiteral("0"));
        EXPECT_EQ(status.pages, QStringLiteral("1"));
        EXPECT_EQ(rig.controller.pagingEnabled(), (PagingButtons{false, false}));
    }
    BrowseRig rig;
};

TEST_P(FailedListingTest, ACategoryChoiceShowsTheFailureAndCoolsDown) {
    rig.site.failEverything(GetParam().reason);
    ASSERT_TRUE(rig.chooseCategory(2));
    expectNothingShown();
    EXPECT_EQ(rig.controller.categoryCooldown(), 5) << "the site was asked: it rests as after a page";
    // The cooldown runs on the rig's clock, so five seconds pass here without waiting.
    rig.clock.advance(5s);
    EXPECT_TRUE(rig.controller.categoryBoxEnabled());
}

TEST_P(FailedListingTest, ASearchShowsTheFailureAndNoNothingFoundNotice) {
    rig.site.failEverything(GetParam().reason);
    // A spy records from its construction on, so it has to exist before the search starts.
    QSignalSpy notices(&rig.controller, &BrowseController::noticeRequested);
    ASSERT_TRUE(rig.search(QStringLiteral("Mad")));
    EXPECT_EQ(notices.count(), 0) << "a failed download is no empty result";
    expectNothingShown();
    EXPECT_FALSE(rig.controller.searchButtonEnabled());
}

// Two tests with two cases each make four runs. The last argument names them, and googletest
// accepts just letters, digits and underscores there, each name once.
INSTANTIATE_TEST_SUITE_P(Failures, FailedListingTest,
                         testing::Values(FailureCase{"CannotConnect", "无法连接服务器"},
                                         FailureCase{"Status500", "HTTP 500"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A plain TEST does not use the fixture of that name, hence the rig of its own.
TEST(FailedListingTest, AFailedPageThenAGoodOneIsDoneAgain) {
    BrowseRig rig;
    // Opening by address reaches a listing the category box need not offer, and the second opening
    // below goes through without advancing the clock.
    rig.controller.openListing({ListingKind::Category, rig.url("index.php?sort_id=99"), -1, {}});
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.controller.status().state, LoadState::Failed);
    EXPECT_EQ(rig.controller.status().note, QStringLiteral("HTTP 404"));
    rig.controller.openListing({ListingKind::Category, rig.url("index.php?sort_id=3"), -1, {}});
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.controller.status().state, LoadState::Done);
    EXPECT_EQ(rig.controller.status().note, QString());
    EXPECT_EQ(rig.model.rowCount(), 50);
}

// A page of rows releases long, in the site's markup.
std::string pageOfRows(int rows) {
    const demo::Catalogue& catalogue = demo::Catalogue::Instance();
    demo::ListPageParts parts;
    parts.charset = "utf-8";
    parts.title = "many rows";
    // The index wraps at the catalogue's size, so releases repeat once the rows outnumber them.
    for (int i = 0; i < rows; ++i)
        parts.rows.push_back(
            demo::RowOf(catalogue.All()[static_cast<std::size_t>(i) % catalogue.All().size()]));
    return demo::ListPageHtml(parts);
}

TEST(PageReadInPartTest, APageReadInPartShowsWhatItHadAndSaysWhatItLacks) {
    BrowseRig rig;
    // The text is the complete page, hence the 50 rows expected below; the flag alone makes it
    // count as cut off.
    rig.site.serve("cut", rig.site.pageText("index.php?sort_id=3"), true);
    // Five rows over the limit: the model must stop at the limit and the note must say so.
    rig.site.serve("long", pageOfRows(kMaxRowsPerPage + 5));
    const struct {
        const char* target;
        int rows;
        std::vector<const char*> notes; // parts of the note; none: the page was read whole
    } cases[] = {
        {"fault/regex-bomb", 3, {"页面有部分内容无法读取，列表可能不全"}},
        {"fault/gbk-invalid", 10, {}}, // bad bytes become U+FFFD, the rows stay
        {"long", kMaxRowsPerPage, {"页面行数超过上限，只列出前 10000 行"}},
        {"cut", 50, {"网页超过 32 MiB，只读取了前 32 MiB，列表可能不全"}},
    };
    // One rig serves all cases in turn, so the second, which expects an empty note, also shows
    // that the first one's note is gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        rig.controller.openListing({ListingKind::Category, rig.url(c.target), -1, {}});
        ASSERT_TRUE(rig.settle());
        // A page read in part counts as loaded, not as failed; the note alone tells the
        // difference.
        EXPECT_EQ(rig.controller.status().state, LoadState::Done);
        EXPECT_EQ(rig.model.rowCount(), c.rows);
        const QString note = rig.controller.status().note;
        EXPECT_EQ(note.isEmpty(), c.notes.empty()) << note.toStdString();
        for (const char* part : c.notes)
            EXPECT_TRUE(note.contains(QString::fromUtf8(part))) << note.toStdString();
    }
}

TEST(LoadTimeTest, TheElapsedTimeIsTheLoadsOwnNotTheNoticesAfterIt) {
    BrowseRig rig;
    // The user reads the notice of an empty result for four seconds before it closes.
    QObject::connect(&rig.controller, &BrowseController::noticeRequested, [&rig] { rig.clock.advance(4s); });
    // Started on the controller itself, so that the clock can be moved between the request and its
    // answer.
    rig.controller.search(QStringLiteral("zzqqxx"));
    rig.clock.advance(300ms); // the site takes this long to answer
    ASSERT_TRUE(rig.settle());
    // The notice moves the clock by 4 s while it is being raised; a time taken after it would read
    // 4.3 rather than 0.3.
    EXPECT_EQ(rig.controller.status().elapsed, QStringLiteral("0.3秒"));
}

TEST(LoadTimeTest, EveryLoadShowsItsOwnTimeAfterPagingAndFromTheCache) {
    RigOptions options;
    // The store is what lets the step back to page 1 be answered from the cache.
    options.store = true;
    BrowseRig rig(options);
    // The clock moves after the start and before the answer is taken in, so the given time falls
    // within the load.
    const auto load = [&](auto start, std::chrono::milliseconds took) {
        start();
        rig.clock.advance(took);
        return rig.settle();
    };
    ASSERT_TRUE(load([&] { rig.controller.chooseCategory(2); }, 1250ms));
    EXPECT_EQ(rig.controller.status().elapsed, QStringLiteral("1.25秒"));
    // By the end of this load 2.25 s have passed since the first one began; 1 shows that the count
    // starts afresh.
    ASSERT_TRUE(load([&] { rig.controller.page(PageStep::Next); }, 1000ms));
    EXPECT_EQ(rig.controller.status().elapsed, QStringLiteral("1秒")) << "page 2 was fetched";
    ASSERT_TRUE(load([&] { rig.controller.page(PageStep::First); }, 0ms));
    // Makes sure the page did come from the cache, since a fetch with no time added would show 0
    // as well.
    ASSERT_EQ(rig.controller.status().cacheAge, QStringLiteral("缓存于 刚刚"));
    EXPECT_EQ(rig.controller.status().elapsed, QStringLiteral("0秒"))
        << "the page from the cache took no time";
}

} // namespace
} // namespace pianta::test
