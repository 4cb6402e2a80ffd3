// The store over files crafted to hurt it: a schema that runs a query without end, times no clock
// gives, a cached body larger than any page, search-history entries longer than the search box takes
// and more of them than it keeps, a poster larger than any poster, detail links of a hostile site.
// Each is read within its bounds, or set aside, and the store goes on.

#include "StoreTestSupport.h"

#include "core/rules/SearchKeyword.h"
#include "core/store/DetailCache.h"
#include "core/store/PageCache.h"
#include "core/store/PosterCache.h"
#include "core/store/PosterFolder.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/SearchHistory.h"
#include "core/system/OpenableAddress.h"

#include <limits>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CraftedFilesTest : public StoreTest {
  protected:
    fs::path PagesFile() const { return Location().cacheFolder / "pages.db"; }
    // Runs sql on a file the store made, with the store closed.
    void Craft(const fs::path& file, const std::string& sql) {
        Close();
        Database db = Database::openFile(file, false);
        db.execute(sql);
    }
    std::optional<CachedPage> LookUpPage(PageCache& cache, const std::string& url) {
        QObject receiver;
        return Answer<std::optional<CachedPage>>(
            [&](auto done) { cache.lookUp(url, 3600s, &receiver, done); });
    }
};

TEST_F(CraftedFilesTest, AForeignTriggerInEitherDatabaseIsMovedAsideAndMarksAndPagesGoOn) {
    const std::string endless = "SELECT count(*) FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + "
                                "1 FROM n) SELECT x FROM n)";
    {
        PageCache cache(Open());
        cache.put("http://site.test/a", "page a");
        Settle(CurrentStore());
    }
    Craft(Location().databaseFile,
          "CREATE VIEW spin AS " + endless +
              "; CREATE TRIGGER t AFTER INSERT ON release_marks BEGIN SELECT * FROM spin; END;");
    Craft(PagesFile(), "CREATE TRIGGER t AFTER INSERT ON pages BEGIN " + endless + "; END;");

    Store& store = Open();
    ReleaseMarks marks(store);
    PageCache cache(store);
    QObject receiver;
    marks.mark("/html/1.html", MarkKind::MagnetCopied);
    cache.put("http://site.test/b", "page b");
    const auto found = Answer<std::vector<ReleaseMarkTimes>>(
        [&](auto done) { marks.lookUp({"/html/1.html"}, &receiver, done); });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][MarkKind::MagnetCopied], Now());
    EXPECT_EQ(LookUpPage(cache, "http://site.test/b").value_or(CachedPage{}).text, "page b");
    const QStringList problems = Problems();
    ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith("浏览记录文件已损坏，已改名为 pianta.db-damaged-"))
        << problems[0].toStdString();
    EXPECT_TRUE(problems[1].startsWith("页面缓存文件已损坏，已改名为 pages.db-damaged-"))
        << problems[1].toStdString();
}

TEST_F(CraftedFilesTest, StoredTimesNoClockGivesReadAsUnknownAndAPageSoStampedIsStale) {
    {
        Store& store = Open();
        ReleaseMarks marks(store);
        PageCache cache(store);
        marks.mark("/html/1.html", MarkKind::MagnetCopied);
        marks.mark("/html/2.html", MarkKind::Previewed);
        cache.put("http://site.test/a", "page a");
        Settle(store);
    }
    const std::string highest = std::to_string(std::numeric_limits<std::int64_t>::max());
    const std::string lowest = std::to_string(std::numeric_limits<std::int64_t>::min());
    Craft(Location().databaseFile,
          "UPDATE release_marks SET magnet_copied_at = " + highest +
              " WHERE link = '/html/1.html'; UPDATE release_marks SET previewed_at = " + lowest +
              " WHERE link = '/html/2.html';");
    Craft(PagesFile(), "UPDATE pages SET fetched_at = " + highest);

    Store& store = Open();
    ReleaseMarks marks(store);
    PageCache cache(store);
    QObject receiver;
    const auto found = Answer<std::vector<ReleaseMarkTimes>>([&](auto done) {
        marks.lookUp({"/html/1.html", "/html/2.html"}, &receiver, done);
    });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0][MarkKind::MagnetCopied], kUnknownMarkTime);
    EXPECT_EQ(found[1][MarkKind::Previewed], kUnknownMarkTime);
    EXPECT_FALSE(LookUpPage(cache, "http://site.test/a").has_value());
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join('\n').toStdString();
}

TEST_F(CraftedFilesTest, ACachedBodyCountsByItsRealSizeOnReadAndOnTrim) {
    StoreLimits limits;
    limits.largestPage = 1000;
    limits.pageBytes = 3000;
    {
        PageCache cache(Open(limits));
        cache.put("http://site.test/a", std::string(900, 'a'));
        Settle(CurrentStore());
    }
    // Bodies larger than any page kept that say they are small, and one kept as text, as a file from
    // elsewhere would hold them.
    Craft(PagesFile(), "INSERT INTO pages(url, fetched_at, bytes, body) VALUES"
                       "('http://site.test/huge', 1800000000000, 10, zeroblob(5000)),"
                       "('http://site.test/text', 1800000000000, 10, '" +
                           std::string(500, 't') +
                           "'),"
                           "('http://site.test/big', 1800000000000, 10, zeroblob(1001))");
    PageCache cache(Open(limits));
    EXPECT_FALSE(LookUpPage(cache, "http://site.test/huge").has_value());
    EXPECT_FALSE(LookUpPage(cache, "http://site.test/text").has_value());
    // The next page put trims by real sizes: the crafted rows go, what the program wrote stays.
    cache.put("http://site.test/b", std::string(900, 'b'));
    EXPECT_EQ(LookUpPage(cache, "http://site.test/b").value_or(CachedPage{}).text, std::string(900, 'b'));
    EXPECT_EQ(LookUpPage(cache, "http://site.test/a").value_or(CachedPage{}).text, std::string(900, 'a'));
    Close();
    Database db = Database::openFile(PagesFile(), true);
    EXPECT_EQ(db.text("SELECT group_concat(url, ' ') FROM (SELECT url FROM pages ORDER BY url)"),
              "http://site.test/a http://site.test/b");
}

TEST_F(CraftedFilesTest, TheSearchHistoryReadsAtMostItsLengthOfKeywordsTheSearchBoxCouldHaveTaken) {
    { SearchHistory history(Open()); }
    std::string rows;
    for (int position = 0; position < 2000; ++position)
        rows += (position ? ",(" : "(") + std::to_string(position) + ", 'k" + std::to_string(position) + "')";
    Craft(Location().databaseFile,
          "INSERT INTO search_history(position, keyword) VALUES" + rows +
              ";"
              // The newest ones: ten million characters, then one past what the box takes.
              "INSERT INTO search_history(position, keyword) VALUES(-2, printf('%.*c', 10000000, 'x')),"
              "(-1, printf('%.*c', " +
              std::to_string(kLongestSearchKeyword + 1) + ", 'y'));");
    Store& store = Open();
    SearchHistory history(store, 50);
    QSignalSpy changed(&history, &SearchHistory::changed);
    ASSERT_TRUE(changed.wait(kAnswerWaitMs));
    ASSERT_EQ(history.keywords().size(), 50);
    EXPECT_EQ(history.keywords().front(), "k0");
    EXPECT_EQ(history.keywords().back(), "k49");
    // A keyword of the most the box takes is kept, a longer one is not; an edit writes the history
    // back bounded.
    const QString longest(kLongestSearchKeyword, QChar(u'长'));
    history.add(longest, 50);
    history.add(longest + "x", 50);
    Settle(store);
    EXPECT_EQ(history.keywords().size(), 50);
    EXPECT_EQ(history.keywords().front(), longest);
    EXPECT_EQ(history.keywords().back(), "k48");
    Close();
    Database db = Database::openFile(Location().databaseFile, true);
    EXPECT_EQ(db.integer("SELECT count(*) FROM search_history"), 50);
    EXPECT_EQ(db.integer("SELECT max(length(keyword)) FROM search_history"), kLongestSearchKeyword);
}

TEST_F(CraftedFilesTest, ACachedPosterLargerThanAnyPosterIsDroppedUnread) {
    StoreLimits limits;
    limits.largestPoster = 1000;
    const std::string small = "http://site.test/small.png", large = "http://site.test/large.png",
                      grown = "http://site.test/grown.png";
    const fs::path folder = Location().cacheFolder / "posters";
    {
        PosterCache cache(Open(limits));
        cache.put(small, QByteArray(500, 's'));
        cache.put(grown, QByteArray(500, 'g'));
        cache.put(large, QByteArray(2000, 'l')); // not kept: no poster is that large
        Settle(CurrentStore());
    }
    EXPECT_FALSE(fs::exists(folder / posterFileName(large)));
    WriteBytes(folder / posterFileName(large), std::string(1001, 'l'));
    PosterCache cache(Open(limits));
    QObject receiver;
    const auto lookUp = [&](const std::string& url) {
        return Answer<std::optional<QByteArray>>([&](auto done) { cache.lookUp(url, &receiver, done); });
    };
    EXPECT_FALSE(lookUp(large).has_value());
    EXPECT_FALSE(fs::exists(folder / posterFileName(large))) << "dropped at the folder's scan";
    // A poster that grows past the bound after the scan is dropped when it is read.
    WriteBytes(folder / posterFileName(grown), std::string(1001, 'g'));
    EXPECT_FALSE(lookUp(grown).has_value());
    EXPECT_FALSE(fs::exists(folder / posterFileName(grown)));
    EXPECT_EQ(lookUp(small), QByteArray(500, 's'));
}

TEST_F(CraftedFilesTest, DetailLinksAreKeptBoundedAndTheCacheWithinItsBytes) {
    StoreLimits limits;
    limits.detailBytes = 40000;
    DetailCache cache(Open(limits));
    QObject receiver;
    const auto lookUp = [&](const std::string& link) {
        return Answer<std::vector<std::optional<DetailLinks>>>(
            [&](auto done) { cache.lookUp({link}, &receiver, done); })[0];
    };
    // A magnet link of 80 KB, as a hostile page gives it: kept cut just past the bound, so that it
    // is still refused as too long.
    const std::string hostile = "magnet:?xt=urn:btih:" + std::string(80000, 'a');
    cache.put("/html/hostile.html", {"http://site.test/t", hostile, "http://site.test/p.jpg", true});
    const std::optional<DetailLinks> kept = lookUp("/html/hostile.html");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->magnetLink.size(), kLongestLink + 1);
    EXPECT_EQ(addressRefusal(kept->magnetLink), AddressRefusal::TooLong);
    EXPECT_EQ(kept->torrentLink, "http://site.test/t");
    // Results of a few KB each, past the bytes: after the next trim the oldest are gone.
    for (int i = 0; i < DetailCache::kPutsBetweenTrims; ++i) {
        Advance(1s);
        cache.put("/html/" + std::to_string(i) + ".html",
                  {"t", "magnet:?xt=" + std::string(3000, 'm'), "p", true});
    }
    EXPECT_FALSE(lookUp("/html/hostile.html").has_value());
    EXPECT_FALSE(lookUp("/html/0.html").has_value());
    EXPECT_TRUE(lookUp("/html/" + std::to_string(DetailCache::kPutsBetweenTrims - 1) + ".html").has_value());
}

} // namespace
} // namespace pianta::test
