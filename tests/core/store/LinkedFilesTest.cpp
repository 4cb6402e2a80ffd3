// The store's files replaced by what is no file of the program's: a FIFO (which would hold an open for
// ever), a symbolic link (which would have the program make or change a file elsewhere). A link is
// removed and never followed; a FIFO is set aside or refused; the store goes on either way.

#include "StoreTestSupport.h"

#include "core/store/PageCache.h"
#include "core/store/PosterCache.h"
#include "core/store/PosterFolder.h"
#include "core/store/ReleaseMarks.h"

#include <sys/stat.h>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What is at path, a link there not followed.
fs::file_type entryKindOf(const fs::path& path) {
    return fs::symlink_status(path).type();
}

class LinkedFilesTest : public StoreTest {
  protected:
    fs::path PagesFile() const { return Location().cacheFolder / "pages.db"; }
    fs::path Posters() const { return Location().cacheFolder / "posters"; }
    static void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }
    std::optional<CachedPage> LookUpPage(PageCache& cache, const std::string& url) {
        QObject receiver;
        return Answer<std::optional<CachedPage>>(
            [&](auto done) { cache.lookUp(url, 3600s, &receiver, done); });
    }
    std::optional<QByteArray> LookUpPoster(PosterCache& cache, const std::string& url) {
        QObject receiver;
        return Answer<std::optional<QByteArray>>([&](auto done) { cache.lookUp(url, &receiver, done); });
    }
};

TEST_F(LinkedFilesTest, AFifoInPlaceOfADatabaseOrItsLogIsSetAsideAndAFreshOneMade) {
    for (const char* replaced : {"pages.db", "pages.db-wal"}) {
        SCOPED_TRACE(replaced);
        fs::remove_all(Location().cacheFolder);
        fs::create_directories(Location().cacheFolder);
        MakeFifo(Location().cacheFolder / replaced);
        PageCache cache(Open());
        cache.put("http://site.test/a", "page a");
        EXPECT_EQ(LookUpPage(cache, "http://site.test/a").value_or(CachedPage{}).text, "page a");
        ASSERT_EQ(Problems().size(), 1);
        EXPECT_TRUE(Problems()[0].startsWith("页面缓存文件已损坏，已改名为 pages.db-damaged-"))
            << Problems()[0].toStdString();
        EXPECT_EQ(entryKindOf(PagesFile()), fs::file_type::regular);
        Close();
    }
}

TEST_F(LinkedFilesTest, ADatabaseLinkedElsewhereIsRemovedNotFollowed) {
    const fs::path missing = Dir() / "elsewhere" / "made-there.db";
    const fs::path victim = Dir() / "victim.db";
    fs::create_directories(missing.parent_path());
    WriteBytes(victim, "a file of the user's");
    fs::create_directories(Location().databaseFile.parent_path());
    fs::create_directories(Location().cacheFolder);
    fs::create_symlink(missing, Location().databaseFile);
    fs::create_symlink(victim, PagesFile());
    {
        Store& store = Open();
        ReleaseMarks marks(store);
        PageCache cache(store);
        marks.mark("/html/1.html", MarkKind::Previewed);
        cache.put("http://site.test/a", "page a");
        EXPECT_TRUE(LookUpPage(cache, "http://site.test/a").has_value());
    }
    EXPECT_FALSE(fs::exists(missing)) << "no file made where the link pointed";
    EXPECT_EQ(ReadBytes(victim), "a file of the user's");
    EXPECT_EQ(entryKindOf(Location().databaseFile), fs::file_type::regular);
    EXPECT_EQ(entryKindOf(PagesFile()), fs::file_type::regular);
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join('\n').toStdString();
}

TEST_F(LinkedFilesTest, LinksAmongThePostersAreRemovedAndNothingElsewhereIsMadeChangedOrTouched) {
    const std::string dangling = "http://site.test/dangling.png", planted = "http://site.test/planted.png",
                      read = "http://site.test/read.png", fifo = "http://site.test/fifo.png";
    const fs::path elsewhere = Dir() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(Posters());
    const fs::path victim = elsewhere / "victim.txt";
    WriteBytes(victim, "the user's file");
    const auto victimTime = fs::last_write_time(victim) - 1h;
    fs::last_write_time(victim, victimTime);
    // Before the folder is scanned: a link to nowhere where a poster will be written, and a FIFO under
    // a poster's name.
    fs::create_symlink(elsewhere / "made-there.png", Posters() / posterFileName(dangling));
    MakeFifo(Posters() / posterFileName(fifo));
    PosterCache cache(Open());
    EXPECT_FALSE(LookUpPoster(cache, fifo).has_value());
    cache.put(read, QByteArray("poster read"));
    cache.put(dangling, QByteArray("poster one"));
    Settle(CurrentStore());
    // After the scan: a link in place of a poster about to be written anew, and of one about to be read.
    fs::create_symlink(victim, Posters() / posterFileName(planted));
    cache.put(planted, QByteArray("poster two"));
    fs::remove(Posters() / posterFileName(read));
    fs::create_symlink(victim, Posters() / posterFileName(read));
    EXPECT_FALSE(LookUpPoster(cache, read).has_value());
    Settle(CurrentStore());

    EXPECT_FALSE(fs::exists(elsewhere / "made-there.png"));
    EXPECT_EQ(ReadBytes(victim), "the user's file");
    EXPECT_EQ(fs::last_write_time(victim), victimTime) << "read through a link";
    EXPECT_EQ(entryKindOf(Posters() / posterFileName(read)), fs::file_type::not_found);
    EXPECT_EQ(entryKindOf(Posters() / posterFileName(fifo)), fs::file_type::not_found);
    EXPECT_EQ(LookUpPoster(cache, dangling), QByteArray("poster one"));
    EXPECT_EQ(LookUpPoster(cache, planted), QByteArray("poster two"));
    EXPECT_EQ(entryKindOf(Posters() / posterFileName(planted)), fs::file_type::regular);
}

TEST_F(LinkedFilesTest, APostersFolderLinkedElsewhereIsReplacedByAFolderOfItsOwn) {
    const fs::path elsewhere = Dir() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(Location().cacheFolder);
    fs::create_directory_symlink(elsewhere, Posters());
    PosterCache cache(Open());
    cache.put("http://site.test/p.png", QByteArray("poster"));
    EXPECT_EQ(LookUpPoster(cache, "http://site.test/p.png"), QByteArray("poster"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(entryKindOf(Posters()), fs::file_type::directory);
}

} // namespace
} // namespace pianta::test
