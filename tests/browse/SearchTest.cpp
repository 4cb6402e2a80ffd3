// The keyword search as the browse controller runs it: every byte of the keyword percent-encoded, the
// blanks around it left out, its result pages paged through, "没有相关内容" for none, an empty keyword
// told off without a request, and no search at all while the search button rests.

#include "support/BrowseRig.h"

#include "ListPage.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// The name ends up in the test's own name, where GoogleTest allows only letters, digits and
// underscores, and it must be unique among the cases.
struct EncodingCase {
    const char* name;
    const char* keyword; // UTF-8
    // The target as the site records it, with its leading slash.
    const char* request;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EncodingCase. Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture holds no state. Each case builds its own rig, so the rest after one search cannot
// block the next.
class SearchAddressTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(SearchAddressTest, EveryByteOfTheKeywordIsPercentEncoded) {
    BrowseRig rig;
    ASSERT_TRUE(rig.search(QString::fromUtf8(GetParam().keyword)));
    // Comparing the whole list also shows that one search makes exactly one request.
    EXPECT_EQ(rig.site.requests(), std::vector<std::string>{GetParam().request});
    // Adding 1 steps over the leading slash, as rig.url is given targets without it.
    EXPECT_EQ(rig.controller.listing().firstPage, rig.url(GetParam().request + 1));
    EXPECT_EQ(rig.controller.listing().kind, ListingKind::Search);
}

// The encoding goes by UTF-8 bytes, letters and digits included: "ab 1" gives 61 62 20 31, and the
// single character 中 gives the three bytes E4 B8 AD. Blanks are cut at the ends only, so " a b "
// keeps its middle one as %20.
INSTANTIATE_TEST_SUITE_P(
    Keywords, SearchAddressTest,
    testing::Values(EncodingCase{"LettersBlankDigit", "ab 1", "/search.php?keyword=%61%62%20%31"},
                    EncodingCase{"ChineseIdeograph", "中", "/search.php?keyword=%E4%B8%AD"},
                    EncodingCase{"BlanksAroundLeftOut", " Mad ", "/search.php?keyword=%4D%61%64"},
                    EncodingCase{"FullWidthBlanksAroundLeftOut", "\u3000英雄 \u3000",
                                 "/search.php?keyword=%E8%8B%B1%E9%9B%84"},
                    EncodingCase{"BlanksInsideKept", " a b ", "/search.php?keyword=%61%20%62"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(SearchTest, ShowsTheFirstResultPageAndPagesThroughTheSearch) {
    BrowseRig rig;
    QSignalSpy notices(&rig.controller, &BrowseController::noticeRequested);
    // The page count is worked out from the demo data, so the expectations below follow the
    // catalogue when it changes.
    const int pages = demo::PageCountFor(static_cast<int>(demo::SearchHits("1080").size()));
    ASSERT_GT(pages, 5);
    ASSERT_TRUE(rig.search(QStringLiteral("1080")));

    EXPECT_EQ(modelCells(rig.model),
              expectedCells(rig.site.pageText("search.php?keyword=%31%30%38%30"), ReleaseView::Split));
    EXPECT_EQ(notices.count(), 0);
    const ListStatus& status = rig.controller.status();
    EXPECT_EQ(status.state, LoadState::Done);
    EXPECT_EQ(status.pages, QString::number(pages));
    // Pages before the last count 50 releases each, and the plus stands for the last page, whose
    // rows are not known yet. With 6 pages the text would be "250+".
    EXPECT_EQ(status.releases, QString::number((pages - 1) * 50) + QStringLiteral("+"));
    EXPECT_EQ(rig.controller.pagingEnabled(), (PagingButtons{false, true}));
    EXPECT_FALSE(rig.controller.searchButtonEnabled());
    // The clock has not moved since the search, so the full 10 seconds remain.
    EXPECT_EQ(rig.controller.searchCooldown(), 10);

    ASSERT_TRUE(rig.page(PageStep::Last));
    // The page number is appended to the address already encoded; the keyword is not encoded a
    // second time.
    EXPECT_EQ(rig.site.requests().back(), "/search.php?keyword=%31%30%38%30&page=" + std::to_string(pages));
    EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>(std::to_string(pages)));
    EXPECT_EQ(rig.controller.pagingEnabled(), (PagingButtons{true, false}));
}

// A category is loaded first so that there are rows and an enabled paging button to lose.
// Otherwise the empty table and the disabled buttons could be left over from the start.
TEST(SearchTest, ASearchWithoutResultsSaysSoAndDisablesPaging) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    ASSERT_EQ(rig.controller.pagingEnabled(), (PagingButtons{false, true}));
    QSignalSpy notices(&rig.controller, &BrowseController::noticeRequested);
    ASSERT_TRUE(rig.search(QStringLiteral("zzqqxx")));
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.front().front().toString(), QStringLiteral("没有相关内容"));
    EXPECT_EQ(rig.model.rowCount(), 0);
    EXPECT_EQ(rig.controller.pagingEnabled(), (PagingButtons{false, false}));
    // An empty result is a load that succeeded: it ends as Done, on page 1 of 1.
    EXPECT_EQ(rig.controller.status().state, LoadState::Done);
    EXPECT_EQ(rig.controller.status().releases, QStringLiteral("0"));
    EXPECT_EQ(rig.controller.status().pages, QStringLiteral("1"));
    EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("1"));
    EXPECT_FALSE(rig.controller.searchButtonEnabled()) << "the cooldown starts after an empty result too";
}

// The listing is moved to page 2 first, so that a reset to the first page would show in the
// buttons and in the next step.
TEST(SearchTest, AnEmptyKeywordIsToldOffAndChangesNothing) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    ASSERT_TRUE(rig.page(PageStep::Next));
    const PagingButtons buttons = rig.controller.pagingEnabled();
    const std::size_t requests = rig.site.requests().size();
    QSignalSpy notices(&rig.controller, &BrowseController::noticeRequested);
    // Nothing, or blanks only (ASCII and full-width).
    for (const QString& keyword : {QString(), QStringLiteral("   "), QStringLiteral("\u3000 \u3000")}) {
        // The controller is called directly, so the runner is looked at before anything waiting on
        // it could run.
        rig.controller.search(keyword);
        EXPECT_EQ(rig.runner.pending(), 0u) << "no request was made";
        ASSERT_FALSE(notices.isEmpty());
        // Taking the notice out empties the spy, so each keyword has to raise its own.
        EXPECT_EQ(notices.takeFirst().front().toString(), QStringLiteral("请输入关键字再点击搜索"));
    }
    EXPECT_EQ(rig.site.requests().size(), requests);
    EXPECT_EQ(rig.controller.listing().kind, ListingKind::Category);
    EXPECT_EQ(rig.controller.pagingEnabled(), buttons);
    EXPECT_TRUE(rig.controller.searchButtonEnabled()) << "no cooldown without a search";
    // The step leads from page 2 to page 3, so the refused searches left the category's place
    // alone.
    ASSERT_TRUE(rig.page(PageStep::Next));
    EXPECT_EQ(rig.site.requests().back(), "/index.php?sort_id=3&page=3")
        << "paging still follows the category";
}

TEST(SearchTest, NoSearchGoesOutWhileTheButtonRests) {
    BrowseRig rig;
    ASSERT_TRUE(rig.search(QStringLiteral("Mad")));
    rig.controller.search(QStringLiteral("Mad"));
    EXPECT_EQ(rig.runner.pending(), 0u) << "a search during the cooldown";
    // The rest lasts 10 seconds: after 9 the search is still refused, and the one second more
    // below lets it through.
    rig.clock.advance(9s);
    rig.controller.search(QStringLiteral("Mad"));
    EXPECT_EQ(rig.runner.pending(), 0u);
    rig.clock.advance(1s);
    ASSERT_TRUE(rig.search(QStringLiteral("Mad")));
    // Four searches were asked for and two went out. The refused ones were dropped, not held back
    // for when the button is free.
    EXPECT_EQ(rig.site.requests(), std::vector<std::string>(2, "/search.php?keyword=%4D%61%64"));
}

} // namespace
} // namespace pianta::test
