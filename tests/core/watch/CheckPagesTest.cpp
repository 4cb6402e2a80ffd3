// What a check reads and finds: the first page, the next while all of it is new (up to three), new as
// never seen for the item wherever it stands, a first check that only marks what is there, pages without
// rows that wipe nothing; and what the item's record and health make of it.

#include "core/watch/CheckPages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pianta {
namespace {

using namespace std::chrono_literals;

// A page of rows by their links; the links in `seen` are what the store has seen for the item.
std::vector<CheckedRow> page(const std::vector<std::string>& links, const std::set<std::string>& seen) {
    std::vector<CheckedRow> rows;
    for (const std::string& link : links)
        rows.push_back({link, seen.contains(link)});
    return rows;
}

// Links "show.php?hash=<prefix><n>" for n in [from, to).
std::vector<std::string> links(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n < to; ++n)
        out.push_back("show.php?hash=" + prefix + std::to_string(n));
    return out;
}

// Positions [from, to) of the rows read.
std::vector<std::size_t> positions(std::size_t from, std::size_t to) {
    std::vector<std::size_t> out;
    for (std::size_t n = from; n < to; ++n)
        out.push_back(n);
    return out;
}

template <typename T> std::vector<T> concat(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    return concat<std::string>(std::move(a), b);
}

TEST(WatchListPagesTest, ChecksReadFurtherPagesOnlyWhileAllOfThemIsNew) {
    const std::vector<std::string> old = links("old", 0, 200);
    const std::set<std::string> seen(old.begin(), old.end());
    const struct Case {
        const char* what;
        ListingKind kind;
        bool baselined;
        int pageCount;
        std::vector<std::vector<std::string>> pages; // what the site lists on pages 1, 2, 3, ...
        int pagesRead;
        std::vector<std::size_t> fresh; // positions in the rows read
    } cases[] = {
        {"nothing new", ListingKind::Category, true, 37, {links("old", 0, 50)}, 1, {}},
        {"two new on top",
         ListingKind::Category,
         true,
         37,
         {concat(links("new", 0, 2), links("old", 0, 48))},
         1,
         {0, 1}},
        {"a page of new: the next page too",
         ListingKind::Search,
         true,
         5,
         {links("new", 0, 50), concat(links("new", 50, 60), links("old", 0, 40))},
         2,
         positions(0, 60)},
        {"three pages of new at most",
         ListingKind::Category,
         true,
         37,
         {links("new", 0, 50), links("new", 50, 100), links("new", 100, 150), links("new", 150, 200)},
         3,
         positions(0, 150)},
        {"a page of new on a listing of one page",
         ListingKind::Search,
         true,
         0,
         {links("new", 0, 12)},
         1,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"the pager says this is the last",
         ListingKind::Search,
         true,
         1,
         {links("new", 0, 50)},
         1,
         positions(0, 50)},
        // The site put an old release back on top and moved others about: nothing new.
        {"order changed",
         ListingKind::Category,
         true,
         37,
         {concat(concat({old[30]}, links("old", 0, 30)), links("old", 31, 50))},
         1,
         {}},
        {"one new between old ones",
         ListingKind::Category,
         true,
         37,
         {concat(concat(links("old", 0, 10), links("new", 0, 1)), links("old", 10, 49))},
         1,
         {10}},
        // New releases pushed rows from page 1 onto page 2 while the check went there: those are not
        // told twice, and a repeat is no reason to read on.
        {"pages shifted under the check",
         ListingKind::Category,
         true,
         37,
         {links("new", 0, 50), concat(links("new", 45, 50), links("new", 50, 95)), links("new", 95, 145)},
         2,
         concat(positions(0, 50), positions(55, 100))},
        // A first check reads the first page only and finds nothing new, however new it all is.
        {"first check", ListingKind::Search, false, 37, {links("new", 0, 50), links("new", 50, 100)}, 1, {}},
        {"rows without a link",
         ListingKind::Category,
         true,
         37,
         {concat(links("new", 0, 3), {""}), links("new", 3, 53)},
         1,
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRun run(c.kind, c.baselined);
        run.addPage(page(c.pages[0], seen), c.pageCount);
        while (const std::optional<int> next = run.nextPage()) {
            ASSERT_EQ(*next, run.pagesRead() + 1);
            ASSERT_LT(static_cast<std::size_t>(run.pagesRead()), c.pages.size());
            run.addPage(page(c.pages[static_cast<std::size_t>(run.pagesRead())], seen), c.pageCount);
        }
        EXPECT_EQ(run.pagesRead(), c.pagesRead);
        const CheckFindings found = run.findings();
        EXPECT_EQ(found.fresh, c.fresh);
        EXPECT_EQ(found.kind, CheckOutcome::Kind::Rows);
        EXPECT_EQ(found.madeBaseline, !c.baselined);
        // Every release read, once each, is marked seen: new ones and old ones.
        std::set<std::string> read;
        for (int p = 0; p < c.pagesRead; ++p)
            for (const std::string& link : c.pages[static_cast<std::size_t>(p)])
                if (!link.empty()) read.insert(link);
        EXPECT_EQ(found.seenNow.size(), read.size());
        EXPECT_EQ(std::set<std::string>(found.seenNow.begin(), found.seenNow.end()), read);
    }
}

TEST(WatchListPagesTest, FreshPositionsPointAtTheRowsAsRead) {
    // The caller keeps its parsed releases in the order it gave the rows; the positions index them.
    const std::vector<std::string> first = concat(links("new", 0, 49), {"show.php?hash=dup"});
    const std::vector<std::string> second = concat({"show.php?hash=dup"}, links("old", 0, 49));
    CheckRun run(ListingKind::Search, true);
    run.addPage(page(first, {}), 4);
    ASSERT_EQ(run.nextPage(), 2);
    const std::vector<std::string> oldLinks = links("old", 0, 49);
    run.addPage(page(second, std::set<std::string>(oldLinks.begin(), oldLinks.end())), 4);
    EXPECT_FALSE(run.nextPage());
    const std::vector<std::string> all = concat(first, second);
    std::vector<std::string> told;
    for (const std::size_t position : run.findings().fresh)
        told.push_back(all[position]);
    EXPECT_EQ(told, first) << "the repeat on page 2 is told once, from page 1";
}

TEST(WatchListPagesTest, PagesWithoutRowsWipeNothingAndMakeABaselineOnlyForASearch) {
    const struct {
        ListingKind kind;
        bool baselined;
        bool madeBaseline;
    } cases[] = {
        {ListingKind::Category, false, false}, // a category is never empty: the page is broken
        {ListingKind::Search, false, true},    // a search that finds nothing yet: what it finds later is new
        {ListingKind::Category, true, false},
        {ListingKind::Search, true, false},
    };
    for (const auto& c : cases) {
        CheckRun run(c.kind, c.baselined);
        run.addPage({}, 0);
        EXPECT_FALSE(run.nextPage());
        const CheckFindings found = run.findings();
        EXPECT_EQ(found.kind, CheckOutcome::Kind::NoRows);
        EXPECT_TRUE(found.fresh.empty());
        EXPECT_TRUE(found.seenNow.empty()) << "nothing to mark, and nothing seen is dropped";
        EXPECT_EQ(found.madeBaseline, c.madeBaseline);
    }
}

TEST(WatchListPagesTest, AFollowedSearchFindsItsFirstReleasesAfterAnEmptyStart) {
    // Followed before anything matched; then two releases arrive; then one more.
    std::set<std::string> seen;
    CheckRecord record;
    const WatchTime start = WatchTime{} + 24h * 20000;
    const auto check = [&](const std::vector<std::string>& listed, WatchTime at) {
        CheckRun run(ListingKind::Search, record.baselined);
        run.addPage(page(listed, seen), 0);
        const CheckFindings found = run.findings();
        seen.insert(found.seenNow.begin(), found.seenNow.end());
        record = recordCheck(record, found.outcome(), at);
        std::vector<std::string> fresh;
        for (const std::size_t position : found.fresh)
            fresh.push_back(listed[position]);
        return fresh;
    };
    EXPECT_TRUE(check({}, start).empty());
    EXPECT_TRUE(record.baselined);
    EXPECT_EQ(check(links("a", 0, 2), start + 30min), links("a", 0, 2));
    EXPECT_EQ(check(concat(links("a", 2, 3), links("a", 0, 2)), start + 60min), links("a", 2, 3));
    EXPECT_TRUE(check(links("a", 0, 3), start + 90min).empty()) << "nothing is told twice";
}

TEST(WatchListRecordTest, OutcomesKeepFailuresEmptyStretchesAndHealth) {
    const WatchTime t0 = WatchTime{} + 24h * 20000;
    const CheckOutcome rows{CheckOutcome::Kind::Rows, {}, false};
    const CheckOutcome empty{CheckOutcome::Kind::NoRows, {}, false};
    const CheckOutcome failed{CheckOutcome::Kind::Failed, "载入失败：HTTP 500", false};

    CheckRecord record;
    EXPECT_EQ(healthOf(record, ListingKind::Category, t0), ItemHealth::NotChecked);
    record = recordCheck(record, {CheckOutcome::Kind::Rows, {}, true}, t0);
    EXPECT_TRUE(record.baselined);
    EXPECT_EQ(healthOf(record, ListingKind::Category, t0), ItemHealth::Fine);

    record = recordCheck(record, failed, t0 + 30min);
    record = recordCheck(record, failed, t0 + 60min);
    EXPECT_EQ(record.failures, 2);
    EXPECT_EQ(record.failure, "载入失败：HTTP 500");
    EXPECT_EQ(healthOf(record, ListingKind::Category, t0 + 60min), ItemHealth::Failing);
    EXPECT_EQ(record.lastRows, t0) << "when it last worked stays";

    // Empty pages: an answer (no back-off), the baseline kept, shown only after hours of them.
    record = recordCheck(record, empty, t0 + 90min);
    EXPECT_EQ(record.failures, 0);
    EXPECT_TRUE(record.baselined);
    record = recordCheck(record, empty, t0 + 3h);
    EXPECT_EQ(record.emptySince, t0 + 90min);
    EXPECT_EQ(healthOf(record, ListingKind::Category, t0 + 3h), ItemHealth::Fine);
    EXPECT_EQ(healthOf(record, ListingKind::Category, t0 + 90min + kEmptyPagesShownAfter),
              ItemHealth::EmptyForLong);
    EXPECT_EQ(healthOf(record, ListingKind::Search, t0 + 90min + kEmptyPagesShownAfter),
              ItemHealth::EmptyForLong)
        << "a search that had releases";
    // A failure in the middle of an empty stretch does not end it; rows do.
    record = recordCheck(record, failed, t0 + 4h);
    EXPECT_EQ(record.emptySince, t0 + 90min);
    record = recordCheck(record, rows, t0 + 5h);
    EXPECT_FALSE(record.emptySince);
    EXPECT_EQ(healthOf(record, ListingKind::Category, t0 + 5h), ItemHealth::Fine);

    // A search that never found anything is fine for as long as it finds nothing.
    CheckRecord search = recordCheck({}, {CheckOutcome::Kind::NoRows, {}, true}, t0);
    search = recordCheck(search, empty, t0 + 10h);
    EXPECT_EQ(healthOf(search, ListingKind::Search, t0 + 10h), ItemHealth::Fine);
    EXPECT_EQ(healthOf(search, ListingKind::Category, t0 + 10h), ItemHealth::EmptyForLong);

    // Set back, the times to come are taken as now: an empty stretch is not shown as days long.
    const CheckRecord ahead = recordCheck(recordCheck({}, empty, t0 + 48h), rows, t0 + 48h);
    const CheckRecord back = pulledBack(ahead, t0);
    EXPECT_EQ(back.lastCheck, t0);
    EXPECT_EQ(back.lastRows, t0);
    EXPECT_EQ(pulledBack(recordCheck({}, empty, t0 + 48h), t0).emptySince, t0);
}

} // namespace
} // namespace pianta
