// Keyword searches addressed as the program addresses them, read with its parsers and pager reader.

#include "Catalogue.h"
#include "DemoSiteTestSupport.h"
#include "ListPage.h"
#include "SiteText.h"
#include "core/parse/PagerText.h"
#include "core/site/SiteAddresses.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace pianta::demo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs keyword searches against the demo site and compares what the program's parsers read from
// the pages with what the catalogue says should match. Expected rows and page counts come from
// SearchHits and PageCountFor, so the catalogue is the reference and the served page is what gets
// checked. A request goes from SearchTarget through Get, and the fetched page is then read as rows
// by ParseBoth and as pager text by readPageCount and readCurrentPage. The remaining tests look at
// the raw body for the pager markup, the table header and the escaping of the keyword.
class SearchPagesTest : public DemoSiteSuite {};

// The program's search address for keyword, relative to the site.
std::string SearchTarget(const DemoSite& site, std::string_view keyword) {
    // The base address ends in the slash, so the target has none in front; the request log check
    // puts it back.
    return SiteAddresses(site.BaseUrl()).search(keyword).substr(site.BaseUrl().size());
}

TEST_F(SearchPagesTest, KeywordsFindTheirReleasesAcrossPages) {
    const struct {
        std::string keyword;
        int minPages; // the catalogue is built so that these searches span pages
    } cases[] = {
        {"the", 3}, {"max", 3}, {"MAX", 3}, {"地球", 2}, {"老友记", 1}, {"&", 1}, {"qZ7lB.MP4", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        const std::vector<int> hits = SearchHits(c.keyword);
        const int pages = PageCountFor(static_cast<int>(hits.size()));
        ASSERT_GE(pages, c.minPages);

        // The log must hold this keyword's request alone, because the check below compares the
        // whole log with a single entry.
        Site().ClearRequestLog();
        const std::string target = SearchTarget(Site(), c.keyword);
        const Fetched first = Get(Site(), target);
        ASSERT_EQ(first.status, 200);
        EXPECT_EQ(Site().RequestLog(), std::vector<std::string>{"/" + target});
        EXPECT_THAT(first.body, HasSubstr(R"(<span class="keyword">)"));

        const BothViews views = ParseBoth(first);
        const std::size_t shown = std::min<std::size_t>(hits.size(), kReleasesPerPage);
        EXPECT_EQ(views.normalView.releases.size(), shown);
        // A fatal check, since the loop below indexes both lists up to shown.
        ASSERT_EQ(views.defaultView.releases.size(), shown) << "every hit is a row of the default view too";
        for (std::size_t i = 0; i < shown; ++i)
            EXPECT_EQ(views.defaultView.releases[i].link, views.normalView.releases[i].link);
        // The catalogue side is matched on foldedName, so "MAX" has to become "max" before it is
        // looked for there.
        const std::string folded = FoldAscii(c.keyword);
        for (const pianta::Release& row : views.normalView.releases) {
            // The hash is whatever follows the first '=' of the link. In a link without one, npos
            // + 1 wraps to 0 and the whole link is looked up.
            const Release* release =
                Catalogue::Instance().FindByHash(row.link.substr(row.link.find('=') + 1));
            ASSERT_NE(release, nullptr) << row.link;
            EXPECT_THAT(release->foldedName, HasSubstr(folded));
            EXPECT_THAT(row.name, Not(HasSubstr("<"))) << "keyword spans must be gone";
            EXPECT_THAT(row.name, Not(HasSubstr("keyword")));
        }
        for (const pianta::Release& row : views.defaultView.releases) {
            EXPECT_THAT(row.title, Not(HasSubstr("<")));
            EXPECT_THAT(row.title, Not(HasSubstr("keyword")));
            EXPECT_THAT(row.tracks, Not(HasSubstr("<")));
        }
        // A single page is expected to read as "0", not "1"; three pages read as "3".
        EXPECT_EQ(readPageCount(Decoded(first), ListingKind::Search),
                  pages > 1 ? std::to_string(pages) : "0");

        // The last page, addressed as the paging buttons do, holds the rest.
        const Fetched last = Get(Site(), target + "&page=" + std::to_string(pages));
        // Unlike the page count, the current page of a one-page search still reads "1".
        EXPECT_EQ(readCurrentPage(Decoded(last)), std::to_string(pages));
        EXPECT_EQ(readPageCount(Decoded(last), ListingKind::Search), pages > 1 ? std::to_string(pages) : "0");
        // With 50 rows a page, 120 hits make 3 pages and leave 120 - 2 * 50 = 20 here. The minimum
        // checked above keeps pages at 1 or more, so the cast never sees a negative number.
        EXPECT_EQ(ParseBoth(last).normalView.releases.size(),
                  hits.size() - static_cast<std::size_t>(pages - 1) * kReleasesPerPage);
    }
}

TEST_F(SearchPagesTest, SearchPagerIsTheDocumentedMarkup) {
    // The current page, then a numbered link for every further page (the last one is the count).
    const int pages = PageCountFor(static_cast<int>(SearchHits("max").size()));
    ASSERT_GE(pages, 3);
    ASSERT_LE(pages, 5) << "all pages fit in the pager's reach";
    // Every byte of "max" is percent-encoded, plain letters too: 6D, 61, 78.
    const std::string first = "search.php?keyword=%6D%61%78";
    std::string pager = R"(<div class="pager"><span class="current">1</span>)";
    for (int n = 2; n <= pages; ++n)
        pager += "<a href=\"" + first + "&page=" + std::to_string(n) + "\" target=\"_self\">" +
                 std::to_string(n) + "</a>";
    // The next-page link repeats the target of link 2, because page 1 is the one fetched.
    pager += "<a href=\"" + first + "&page=2\" target=\"_self\">下一页</a></div>";
    // Matching the pager as one string from opening to closing div also fixes the order of its
    // links and rules out extra ones.
    EXPECT_THAT(Get(Site(), first).body, HasSubstr(pager));
}

TEST_F(SearchPagesTest, LettersMatchWithoutRegardToCase) {
    const BothViews lower = ParseBoth(Get(Site(), SearchTarget(Site(), "mad.max")));
    const BothViews upper = ParseBoth(Get(Site(), SearchTarget(Site(), "MAD.MAX")));
    // Two empty results would agree with each other and prove nothing.
    ASSERT_FALSE(lower.normalView.releases.empty());
    ASSERT_EQ(lower.normalView.releases.size(), upper.normalView.releases.size());
    for (std::size_t i = 0; i < lower.normalView.releases.size(); ++i)
        EXPECT_EQ(lower.normalView.releases[i].link, upper.normalView.releases[i].link);
}

TEST_F(SearchPagesTest, SearchWithoutResultShowsTheHeaderOnly) {
    for (const std::string keyword : {"zzzzqx", "地球zz", "Qz7Lb.2015"}) {
        SCOPED_TRACE(keyword);
        const Fetched fetched = Get(Site(), SearchTarget(Site(), keyword));
        ASSERT_EQ(fetched.status, 200);
        EXPECT_THAT(fetched.body, HasSubstr("<th>资源名称</th>"));
        EXPECT_THAT(fetched.body, Not(HasSubstr("class=\"pager\"")));
        const BothViews views = ParseBoth(fetched);
        EXPECT_TRUE(views.defaultView.releases.empty());
        EXPECT_TRUE(views.normalView.releases.empty());
        EXPECT_TRUE(views.normalView.releases.empty());
        // With no pager in the body, the count reads "0", the same as for a single page of hits.
        EXPECT_EQ(readPageCount(Decoded(fetched), ListingKind::Search), "0");
    }
    // Bytes that are no UTF-8 find nothing, and the page still echoes well-formed text.
    const Fetched invalid = Get(Site(), "search.php?keyword=%FF%FE");
    EXPECT_EQ(invalid.status, 200);
    EXPECT_TRUE(ParseBoth(invalid).normalView.releases.empty());
}

TEST_F(SearchPagesTest, KeywordIsEscapedWhereThePageShowsIt) {
    const Fetched fetched = Get(Site(), "search.php?keyword=" + PercentEncodeAll("\"><script>x</script>"));
    ASSERT_EQ(fetched.status, 200);
    EXPECT_THAT(fetched.body, Not(HasSubstr("<script>")));
    // The check above would also pass if the page dropped the keyword; this one shows that it is
    // there, with its quote and angle brackets as entities.
    EXPECT_THAT(fetched.body, HasSubstr("&quot;&gt;&lt;script&gt;"));
}

} // namespace
} // namespace pianta::demo::test
