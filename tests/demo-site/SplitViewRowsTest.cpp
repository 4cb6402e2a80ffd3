// The default (split) view of every demo listing, row by row: every release is its own row in page
// order; a release whose name splits keeps exactly the cells the whole-page reading of the row pattern
// gives it, and one whose name does not shows its whole cleaned name as its title.

#include "Catalogue.h"
#include "DemoSiteTestSupport.h"
#include "ListPage.h"
#include "SiteText.h"
#include "core/parse/CleaningTables.h"
#include "core/parse/ReleaseCells.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>

namespace pianta::demo::test {
namespace {

class SplitViewRowsTest : public DemoSiteSuite {};

// The whole-page reading: the default row pattern run over the whole cleaned page, one match after
// another, as the split view read pages before it cut them into rows. Where a name does not split, a
// match runs on into the next release and carries its markup; where no name after a row start splits,
// the search runs into its limit (a search whose names all lack the brand token) and ends there.
std::vector<pianta::Release> WholePageRows(const std::string& page) {
    const auto pattern = Pattern::compile(kDefaultRowPattern);
    const MatchSet matches = findAll(*pattern, applySteps(page, defaultPageCleaning()));
    std::vector<pianta::Release> rows;
    for (int i = 1; i <= matches.count(); ++i) {
        pianta::Release row;
        row.published = matches.group(i, 1);
        row.link = matches.group(i, 2);
        row.title = applySteps(std::string(matches.group(i, 3)), titleCleaning());
        row.year = matches.group(i, 4);
        row.quality = matches.group(i, 5);
        row.tracks = matches.group(i, 6);
        row.size = matches.group(i, 7);
        rows.push_back(row);
    }
    return rows;
}

bool HoldsMarkup(const pianta::Release& row) {
    for (const std::string* cell :
         {&row.published, &row.link, &row.title, &row.year, &row.quality, &row.tracks, &row.size})
        if (cell->find('<') != std::string::npos || cell->find('>') != std::string::npos) return true;
    return false;
}

struct Listing {
    std::string target;
    std::vector<const Release*> releases; // as the site lists them on that page
    std::string keyword;                  // of a search, "" for a category or the newest releases
};

// Every page of every category, the first pages of the newest releases, and searches whose names
// carry keyword spans.
std::vector<Listing> AllListings() {
    std::vector<Listing> listings;
    for (const CategoryInfo& category : Categories()) {
        const std::span<const int> positions = Catalogue::Instance().InCategory(category.sortId);
        for (int page = 1; page <= PageCountFor(category.releases); ++page)
            listings.push_back(
                {"index.php?sort_id=" + std::to_string(category.sortId) + "&page=" + std::to_string(page),
                 ReleasesOnPage(positions, page), ""});
    }
    std::vector<int> newest(Catalogue::Instance().All().size());
    std::iota(newest.begin(), newest.end(), 0);
    for (int page = 1; page <= 3; ++page)
        listings.push_back({"index.php?&page=" + std::to_string(page), ReleasesOnPage(newest, page), ""});
    for (const std::string keyword : {"the", "max", "地球", "老友记", "bd"}) {
        const std::vector<int> hits = SearchHits(keyword);
        listings.push_back(
            {"search.php?keyword=" + PercentEncodeAll(keyword), ReleasesOnPage(hits, 1), keyword});
    }
    return listings;
}

// The title an unsplit release shows: its name as the page carries it, cleaned as a title is.
std::string CleanedWholeName(const Release& release, std::string_view keyword) {
    const std::string html = HighlightedName(release.name, release.foldedName, FoldAscii(keyword));
    return applySteps(applySteps(html, defaultPageCleaning()), titleCleaning());
}

TEST_F(SplitViewRowsTest, EveryReleaseIsOneRowAndRowsThatSplitKeepTheirCells) {
    std::size_t compared = 0;
    std::size_t unsplit = 0;
    for (const Listing& listing : AllListings()) {
        SCOPED_TRACE(listing.target);
        const Fetched fetched = Get(Site(), listing.target);
        ASSERT_EQ(fetched.status, 200);
        const std::string page = Decoded(fetched);
        const ListPage view = parseListPage(page, ReleaseView::Split);
        EXPECT_FALSE(view.incomplete);
        ASSERT_EQ(view.releases.size(), listing.releases.size());
        for (std::size_t i = 0; i < view.releases.size(); ++i) {
            const pianta::Release& row = view.releases[i];
            const Release& release = *listing.releases[i];
            SCOPED_TRACE(release.name);
            EXPECT_EQ(row.link, "show.php?hash=" + release.Hash());
            EXPECT_EQ(row.published, release.PublishedText());
            EXPECT_EQ(row.size, release.SizeText());
            EXPECT_FALSE(HoldsMarkup(row));
            if (release.layout) {
                EXPECT_EQ(row.year, release.year);
                EXPECT_FALSE(row.quality.empty());
            } else {
                ++unsplit;
                EXPECT_EQ(row.title, CleanedWholeName(release, listing.keyword));
                EXPECT_EQ(row.year, "");
                EXPECT_EQ(row.quality, "");
                EXPECT_EQ(row.tracks, "");
            }
        }

        // Each row the whole-page reading split within one release comes out cell for cell the same,
        // translated and not.
        std::map<std::string, const pianta::Release*> byLink;
        for (const pianta::Release& row : view.releases)
            byLink[row.link] = &row;
        for (const pianta::Release& before : WholePageRows(page)) {
            if (HoldsMarkup(before)) continue; // ran on into the next release
            ASSERT_TRUE(byLink.contains(before.link)) << before.link;
            const pianta::Release& now = *byLink[before.link];
            for (const bool translate : {true, false})
                EXPECT_EQ(releaseCells(now, 1, ReleaseView::Split, translate),
                          releaseCells(before, 1, ReleaseView::Split, translate));
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000u);
    EXPECT_GT(unsplit, 50u)
        << "the listings must hold names that do not split for this test to mean anything";
}

TEST_F(SplitViewRowsTest, TheJapaneseAndKoreanSeriesCategoryShowsAllItsReleases) {
    // One page without a pager, several of whose names are Chinese only, without year or brand token.
    const CategoryInfo& category = *FindCategory(10);
    ASSERT_EQ(category.releases, 23);
    const Fetched fetched = Get(Site(), "index.php?sort_id=10");
    const BothViews views = ParseBoth(fetched);
    const std::vector<const Release*> expected = ReleasesOnPage(Catalogue::Instance().InCategory(10), 1);
    ASSERT_EQ(views.defaultView.releases.size(), 23u);
    ASSERT_EQ(views.normalView.releases.size(), 23u);
    std::size_t unsplit = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const pianta::Release& row = views.defaultView.releases[i];
        EXPECT_EQ(row.link, views.normalView.releases[i].link);
        EXPECT_EQ(row.link, "show.php?hash=" + expected[i]->Hash());
        if (!expected[i]->layout) {
            ++unsplit;
            EXPECT_EQ(row.title, CleanedWholeName(*expected[i], ""));
            EXPECT_TRUE(row.year.empty());
        }
    }
    EXPECT_GE(unsplit, 3u);
}

} // namespace
} // namespace pianta::demo::test
