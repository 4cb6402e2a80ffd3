// Category and newest-release listings, read with the program's own list parsers and pager readers.

#include "Catalogue.h"
#include "DemoSiteTestSupport.h"
#include "SiteText.h"
#include "core/parse/PagerText.h"
#include "core/parse/ReleaseCells.h"
#include "core/text/Utf8.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

namespace pianta::demo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Compares list pages, as the program's parsers and pager readers see them, with the catalogue
// they were made from. Helpers build a page's address and the positions it should list,
// ReleasesOnPage turns positions into the expected releases, and ParseBoth gives the two views to
// hold against them row by row. The pager is checked both through its readers and as literal
// markup. The GBK site is then compared with the UTF-8 one, page against page, and the catalogue's
// names are tried against GBK directly.
class ListingPagesTest : public DemoSiteSuite {};

// The positions 0, 1, 2 and so on to the end of the catalogue. They stand for the listing without
// a category, which shows the releases in catalogue order.
std::vector<int> AllPositions() {
    std::vector<int> positions(Catalogue::Instance().All().size());
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

// The first page is asked for without a page number: category 3 gives index.php?sort_id=3, and its
// second page index.php?sort_id=3&page=2.
std::string CategoryTarget(int sortId, int page = 1) {
    return "index.php?sort_id=" + std::to_string(sortId) + (page > 1 ? "&page=" + std::to_string(page) : "");
}

// Counts the releases whose layout is set, those with names that split into parts. The rest of a
// list are its free-form names.
std::size_t LayoutRows(const std::vector<const Release*>& releases) {
    return static_cast<std::size_t>(
        std::count_if(releases.begin(), releases.end(), [](const Release* r) { return r->layout; }));
}

TEST_F(ListingPagesTest, FullFilmCategoryPagesGiveFiftyRowsInBothViews) {
    // Film categories hold no free-form names: a full page of fewer than 50 default rows is a pattern error.
    for (const int sortId : {1, 2, 3, 4, 8, 9}) {
        // The second page shows that the rows carry on where the first page ended and do not start
        // again.
        for (const int page : {1, 2}) {
            SCOPED_TRACE(CategoryTarget(sortId, page));
            const Fetched fetched = Get(Site(), CategoryTarget(sortId, page));
            ASSERT_TRUE(fetched.ok);
            EXPECT_EQ(fetched.status, 200);
            const BothViews views = ParseBoth(fetched);
            // These stop the test on a wrong count, because the loop below indexes both views by
            // the expected releases.
            ASSERT_EQ(views.defaultView.releases.size(), 50u);
            ASSERT_EQ(views.normalView.releases.size(), 50u);
            EXPECT_FALSE(views.defaultView.incomplete);

            const auto expected = ReleasesOnPage(Catalogue::Instance().InCategory(sortId), page);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const pianta::Release& row = views.defaultView.releases[i];
                EXPECT_EQ(row.link, "show.php?hash=" + expected[i]->Hash());
                EXPECT_EQ(row.published, expected[i]->PublishedText());
                EXPECT_EQ(row.year, expected[i]->year);
                EXPECT_EQ(row.size, expected[i]->SizeText());
                EXPECT_FALSE(row.title.empty());
                EXPECT_EQ(views.normalView.releases[i].link, row.link);
                // Only the first two bytes are compared, since the shown name need not be the
                // whole catalogue name. For a Chinese name that is less than one character, so the
                // link above is what really identifies the row.
                EXPECT_THAT(views.normalView.releases[i].name, StartsWith(expected[i]->name.substr(0, 2)));
                if (i > 0) {
                    // Releases with the same time may follow each other, hence not a strict
                    // comparison.
                    EXPECT_GE(views.defaultView.releases[i - 1].published, row.published) << "newest first";
                }
            }
        }
    }
}

TEST_F(ListingPagesTest, BothViewsListEveryReleaseOnceInPageOrder) {
    // Series and variety listings hold free-form names (no year, no brand token): the default view
    // lists each as a row of its own, without year, quality and tracks, where the normal view lists it.
    const std::vector<int> newest = AllPositions();
    struct Listing {
        std::string target;
        std::vector<const Release*> releases;
    };
    std::vector<Listing> listings;
    // The categories left out of the film test, which are the ones that may hold names without a
    // layout.
    for (const int sortId : {5, 6, 7, 10, 11})
        listings.push_back(
            {CategoryTarget(sortId), ReleasesOnPage(Catalogue::Instance().InCategory(sortId), 1)});
    listings.push_back({"index.php?", ReleasesOnPage(newest, 1)});
    // The address without a category keeps the ampersand right behind the question mark, in the
    // same form as the site's own pager links.
    listings.push_back({"index.php?&page=2", ReleasesOnPage(newest, 2)});

    std::size_t freeForm = 0;
    for (const Listing& listing : listings) {
        SCOPED_TRACE(listing.target);
        const BothViews views = ParseBoth(Get(Site(), listing.target));
        ASSERT_EQ(views.normalView.releases.size(), listing.releases.size());
        // A free-form name must be neither dropped nor merged with its neighbour. Either would
        // make this view shorter than the normal one and shift the rows compared below.
        ASSERT_EQ(views.defaultView.releases.size(), listing.releases.size());
        for (std::size_t i = 0; i < listing.releases.size(); ++i) {
            const pianta::Release& row = views.defaultView.releases[i];
            EXPECT_EQ(row.link, "show.php?hash=" + listing.releases[i]->Hash());
            EXPECT_EQ(views.normalView.releases[i].link, row.link);
            // The year is missing exactly when the release has no layout, so this fails both for a
            // name that split wrongly and for one that should have split.
            EXPECT_EQ(row.year.empty(), !listing.releases[i]->layout) << listing.releases[i]->name;
            EXPECT_FALSE(row.title.empty());
        }
        // For a page of 50 with 45 laid-out names this adds 5.
        freeForm += listing.releases.size() - LayoutRows(listing.releases);
    }
    EXPECT_GT(freeForm, 0u) << "the listings must hold free-form names for this test to mean anything";
}

TEST_F(ListingPagesTest, PagerReadsThePageCountAndTheCurrentPage) {
    EXPECT_EQ(readPageCount(Decoded(Get(Site(), CategoryTarget(3))), ListingKind::Category), "37");
    for (const CategoryInfo& category : Categories()) {
        SCOPED_TRACE(category.name);
        const int pages = PageCountFor(category.releases);
        const std::string page = Decoded(Get(Site(), CategoryTarget(category.sortId)));
        // A listing that fits on one page has no pager, and its count then reads as 0 and not 1.
        // The current page is still read as 1.
        EXPECT_EQ(readPageCount(page, ListingKind::Category), pages > 1 ? std::to_string(pages) : "0");
        EXPECT_EQ(readCurrentPage(page), "1");
    }
    EXPECT_EQ(readPageCount(Decoded(Get(Site(), CategoryTarget(10))), ListingKind::Category), "0")
        << "one category fits on a single page without a pager";

    // Worked out from the catalogue, so the cases below hold when releases are added to it.
    const std::string newest =
        std::to_string(PageCountFor(static_cast<int>(Catalogue::Instance().All().size())));
    // Pages 36 and 37 are the far end of the pager, with one page left and with none. The count
    // must read 37 there as well, although no later page can be linked from the last one.
    const struct {
        std::string target;
        std::string pageCount;
        std::string current;
    } cases[] = {
        {"index.php?", newest, "1"},         {"index.php", newest, "1"},
        {"index.php?&page=3", newest, "3"},  {CategoryTarget(3, 2), "37", "2"},
        {CategoryTarget(3, 36), "37", "36"}, {CategoryTarget(3, 37), "37", "37"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string page = Decoded(Get(Site(), c.target));
        EXPECT_EQ(readPageCount(page, ListingKind::Category), c.pageCount);
        EXPECT_EQ(readCurrentPage(page), c.current);
    }
}

// Page 2 is used because its pager has every part: a page before, the current one, a page after,
// the last page and the link onward.
TEST_F(ListingPagesTest, CategoryPagerIsTheDocumentedMarkup) {
    // The program's fallback pattern would read a pager without the last-page marker too; the markup
    // itself must be the site's, so that the category pattern is the one that reads it.
    EXPECT_THAT(
        Get(Site(), CategoryTarget(3, 2)).body,
        HasSubstr(R"(<div class="pager"><a href="index.php?sort_id=3&page=1" target="_self">1</a>)"
                  R"(<span class="current">2</span><a href="index.php?sort_id=3&page=3" target="_self">3</a>)"
                  R"(<a href="index.php?sort_id=3&page=37" class="pager-last active" target="_self">37</a>)"
                  R"(<a href="index.php?sort_id=3&page=3" target="_self">下一页</a></div>)"));
    // The text stops at the number of the last page, which depends on the size of the catalogue.
    EXPECT_THAT(Get(Site(), "index.php?").body,
                HasSubstr(R"(<div class="pager"><span class="current">1</span>)"
                          R"(<a href="index.php?&page=2" target="_self">2</a><a href="index.php?&page=)"));
}

TEST_F(ListingPagesTest, LastPagePastTheEndAndUnknownCategories) {
    const CategoryInfo& western = *FindCategory(3);
    // The 36 pages before the last are full, so at fifty to a page they hold 1800 releases; a
    // category of 1841 would leave 41 for page 37.
    const std::size_t lastRows = static_cast<std::size_t>(western.releases - 36 * kReleasesPerPage);
    const BothViews last = ParseBoth(Get(Site(), CategoryTarget(3, 37)));
    EXPECT_EQ(last.defaultView.releases.size(), lastRows);
    EXPECT_EQ(last.normalView.releases.size(), lastRows);

    // One page past the end is no error: it answers 200 with the table's heading but no rows and
    // no pager. The count therefore reads 0, the same as for a listing of a single page.
    const Fetched past = Get(Site(), CategoryTarget(3, 38));
    EXPECT_EQ(past.status, 200);
    EXPECT_THAT(past.body, HasSubstr("<th>发布时间</th>"));
    const BothViews pastViews = ParseBoth(past);
    EXPECT_TRUE(pastViews.defaultView.releases.empty());
    EXPECT_TRUE(pastViews.normalView.releases.empty());
    EXPECT_EQ(readPageCount(Decoded(past), ListingKind::Category), "0");

    // Ids just outside the range and one that is no number are refused, unlike a page number that
    // is too high.
    for (const std::string target : {"index.php?sort_id=0", "index.php?sort_id=12", "index.php?sort_id=x"}) {
        const Fetched fetched = Get(Site(), target);
        EXPECT_EQ(fetched.status, 404) << target;
        EXPECT_THAT(fetched.body, HasSubstr("404")) << target;
    }
}

TEST_F(ListingPagesTest, GbkSiteDecodesToTheSameRows) {
    // Both sites are sent the same escaped keyword, so a difference in the results can only come
    // from how they handle and encode it.
    const std::string chineseSearch = "search.php?keyword=" + PercentEncodeAll("地球");
    for (const std::string& target :
         {CategoryTarget(1), CategoryTarget(7, 2), std::string("index.php?"), chineseSearch}) {
        SCOPED_TRACE(target);
        const Fetched utf8 = Get(Site(), target);
        const Fetched gbk = Get(GbkSite(), target);
        EXPECT_THAT(gbk.contentType, HasSubstr("charset=gbk"));
        EXPECT_THAT(gbk.body, HasSubstr("content=\"text/html; charset=gbk\""));
        EXPECT_FALSE(isValidUtf8(gbk.body)) << "the Chinese text must go out as GBK bytes";
        // Decoded, the GBK page is the UTF-8 page but for the charset it declares.
        std::string expected = Decoded(utf8);
        // The two pages may differ in this one place. The old text has 13 characters and the new
        // one 11, so it is replaced by its own length and the rest of the page moves up unchanged.
        const std::size_t declared = expected.find("charset=utf-8");
        ASSERT_NE(declared, std::string::npos);
        expected.replace(declared, std::string_view("charset=utf-8").size(), "charset=gbk");
        // Compares the whole page, not only its rows, so one character lost in the heading or the
        // pager would show too.
        EXPECT_EQ(Decoded(gbk), expected);
        const BothViews fromUtf8 = ParseBoth(utf8);
        const BothViews fromGbk = ParseBoth(gbk);
        // Two empty pages would agree with each other and prove nothing.
        ASSERT_FALSE(fromUtf8.normalView.releases.empty());
        ASSERT_EQ(fromGbk.defaultView.releases.size(), fromUtf8.defaultView.releases.size());
        ASSERT_EQ(fromGbk.normalView.releases.size(), fromUtf8.normalView.releases.size());
        EXPECT_EQ(pageCells(fromGbk.defaultView, true), pageCells(fromUtf8.defaultView, true));
        EXPECT_EQ(pageCells(fromGbk.normalView, true), pageCells(fromUtf8.normalView, true));
    }
}

TEST_F(ListingPagesTest, EveryReleaseHasAGbkCode) {
    // The GBK site must not turn a single character of the catalogue into "?".
    for (const Release& release : Catalogue::Instance().All()) {
        // The strict conversion gives no value when a character has no GBK code. Testing the
        // catalogue directly names the release at fault and also reaches those on pages that no
        // other test fetches.
        EXPECT_TRUE(ToGbkStrict(release.name).has_value()) << release.name;
        EXPECT_TRUE(ToGbkStrict(release.title).has_value()) << release.title;
    }
    for (const CategoryInfo& category : Categories())
        EXPECT_TRUE(ToGbkStrict(category.name).has_value());
}

} // namespace
} // namespace pianta::demo::test
