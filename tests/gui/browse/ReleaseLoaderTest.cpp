// The release loader against a local server: six detail pages at most at once, on connections kept
// open between them, each answer to its asker, a page read once costs no second request, an asker that
// goes takes its requests with it, a failed or unreadable detail page says why, and a link past any
// real one is kept only cut short; posters decode apart from the downloads, a newer one replaces the
// older, and a poster that is missing, no image, too costly or at an address past any real one is told.
// The session's memory of detail pages keeps within its bytes.

#include "browse/LoadTexts.h"
#include "browse/details/DetailLoader.h"
#include "browse/details/PosterLoader.h"
#include "gui/images/PosterPictures.h"

#include "browse/details/DetailMemory.h"
#include "core/async/WorkerThreads.h"
#include "core/net/ConnectionPool.h"
#include "core/net/HttpPageSource.h"
#include "core/store/DetailCache.h"
#include "core/store/PosterCache.h"
#include "core/store/Store.h"
#include "core/system/OpenableAddress.h"

#include "support/Fixtures.h"
#include "support/ImageBytes.h"
#include "support/LocalServer.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;
using test::encodedImage;
using test::jpegClaiming;

std::string detailPage(const std::string& id) {
    return "<a id=\"download\" href=\"down.php?hash=" + id +
           "\">点击此处下载种子</a>\n<a id=\"magnet\" href=\"magnet:?xt=" + id +
           "&tr=udp://t\">m</a>\n<div class=\"intro\"><img src=\"p" + id + ".jpg\" /></div>\n";
}

// Detail pages at /d/<id>, each after a short wait, counting the requests and how many run at once.
class DetailServer {
  public:
    DetailServer() {
        server_.routes().Get(
            R"(/d/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
                // Handlers run on the server's own threads, so the running count is atomic, and
                // the value taken here is this request's own view of how many were under way,
                // itself included.
                const int now = ++running_;
                {
                    const std::lock_guard lock(mutex_);
                    ++hits_[request.matches[1]];
                    most_ = std::max(most_, now);
                    clients_.insert(request.remote_port);
                }
                // The wait is outside the lock; inside it the handlers would queue for the mutex
                // instead of overlapping. Without the wait, requests could finish before the next
                // began and the peak in most_ would come out too low.
                std::this_thread::sleep_for(100ms);
                // The count falls before the answer is sent, so a client that starts its next page
                // on receiving this one can't be counted together with it.
                --running_;
                response.set_content(detailPage(request.matches[1]), "text/html; charset=utf-8");
            });
        server_.routes().Get(
            "/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server_.routes().Get("/poster/(\\w+)",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 {
                                     const std::lock_guard lock(mutex_);
                                     // The path leaves out the query, so /poster/fine?older and
                                     // /poster/fine?newer both count as /poster/fine. Detail pages
                                     // are counted by their bare id instead, such as a1.
                                     ++hits_[request.path];
                                 }
                                 const std::string kind = request.matches[1];
                                 if (kind == "fine")
                                     response.set_content(encodedImage(300, 425, "PNG"), "image/png");
                                 if (kind == "junk")
                                     response.set_content(std::string(4096, 'Z'), "image/png");
                                 if (kind == "hostile")
                                     response.set_content(jpegClaiming(10000, 6000, true, 10), "image/jpeg");
                                 if (kind == "missing") response.status = 404;
                             });
        // Answers with status 200 but has none of the links a detail page carries, so what fails
        // is the reading, not the download.
        server_.routes().Get("/plain", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>no links here</body></html>", "text/html; charset=utf-8");
        });
        server_.routes().Get("/late", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(ReadFixture("detail-links-late.html"), "text/html; charset=utf-8");
        });
        // A hostile page's links: a magnet link of 80 KB, a poster address of 5 KB.
        server_.routes().Get("/long", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "<a id=\"download\" href=\"down.php?hash=1\">点击此处下载种子</a>\n"
                "<a id=\"magnet\" href=\"magnet:?xt=urn:btih:" +
                    std::string(80000, 'a') +
                    "&tr=udp://t\">m</a>\n<div class=\"intro\"><img src=\"http://127.0.0.1:9/" +
                    std::string(5000, 'p') + ".jpg\" /></div>\n",
                "text/html; charset=utf-8");
        });
        started_ = server_.Start();
    }
    // The server stops before the counts it writes go.
    ~DetailServer() { server_.Stop(); }
    bool started() const { return started_; }
    std::string url(const std::string& path) const { return server_.Url(path); }
    int hits(const std::string& id) {
        const std::lock_guard lock(mutex_);
        return hits_[id];
    }
    // Adds up detail pages and posters alike, as both are counted in the same map.
    int totalHits() {
        const std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [id, count] : hits_)
            total += count;
        return total;
    }
    // Until path was asked for count times.
    bool waitForHits(const std::string& path, int count) {
        // qWaitFor keeps the event loop turning, so the loaders can go on with their work while
        // the test waits. It gives up after five seconds and returns false.
        return QTest::qWaitFor([&] { return hits(path) >= count; }, 5'000);
    }
    int mostAtOnce() {
        const std::lock_guard lock(mutex_);
        return most_;
    }
    // The connections the detail pages came on, told apart by the client's port.
    std::size_t connections() {
        const std::lock_guard lock(mutex_);
        return clients_.size();
    }

  private:
    // Declared first and so destroyed last, after the mutex and the maps its handlers use; that is
    // why the destructor has to stop it explicitly.
    LocalServer server_;
    bool started_ = false;
    std::atomic<int> running_{0};
    std::mutex mutex_;
    std::map<std::string, int> hits_;
    // A connection kept open keeps its client port, so several requests on it add one entry here.
    std::set<int> clients_;
    int most_ = 0;
};

// Members are built top to bottom and destroyed in reverse: the loaders go first, then the
// threads, then the page source, its connections and the server. Keep that order when adding a
// member, as the later ones hold references to the earlier.
struct LoaderTest : testing::Test {
    DetailServer server;
    // The source outlives the threads that ask it.
    ConnectionPool connections;
    HttpPageSource pages{&connections};
    PosterPictures pictures{QSize(300, 425)};
    WorkerThreads runner;
    // A decoder of its own, so that a test can block decoding while downloads go on in runner.
    WorkerThreads decoder{1};
    // The site address is the base for relative links found in a page. The pages themselves are
    // asked for by their full address on the local server, so the two hosts differ in the expected
    // results.
    DetailLoader loader{SiteAddresses("http://site.test/"), runner, pages};
    PosterLoader posterLoader{runner, decoder, pages, pictures};
    std::map<std::string, DetailLoader::Detail> answers;

    // Files the answer under its id, a later answer for the same id replacing the earlier. Two
    // askers of one page therefore leave one entry, and the map can't tell which of them was
    // answered.
    void ask(const std::string& id, QObject* context) {
        loader.request(server.url("/d/" + id), context, [this, id](const DetailLoader::Detail& detail) {
            answers.insert_or_assign(id, detail);
        });
    }
    // Returns false if either loader is still busy after ten seconds. The event loop runs during
    // the wait, which lets the answers arrive; a loader given no work counts as idle.
    bool idle() {
        return QTest::qWaitFor([this] { return !loader.busy() && !posterLoader.busy(); }, 10'000);
    }
};

// Ten pages are more than the limit of six, so some must wait. The peak is compared for equality:
// a higher one breaks the limit, a lower one means that the loader doesn't use all it may.
TEST_F(LoaderTest, SixAtOnceAtMostAndEachAnswerToItsAsker) {
    ASSERT_TRUE(server.started());
    QObject context;
    const std::vector<std::string> ids{"a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8", "i9", "j10"};
    for (const std::string& id : ids)
        ask(id, &context);
    EXPECT_TRUE(answers.empty()) << "answered before the request returned";
    ASSERT_TRUE(idle());
    EXPECT_EQ(server.mostAtOnce(), DetailLoader::kMaxDetailLoads);
    ASSERT_EQ(answers.size(), ids.size());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(answers[id].failure, QString());
        EXPECT_TRUE(answers[id].links.found);
        EXPECT_EQ(answers[id].links.magnetLink, "magnet:?xt=" + id);
        // The relative link is joined to the loader's site address, not to the local server the
        // page came from.
        EXPECT_EQ(answers[id].links.torrentLink, "http://site.test/down.php?hash=" + id);
    }
}

TEST_F(LoaderTest, APageAskedTwiceIsDownloadedOnce) {
    ASSERT_TRUE(server.started());
    QObject first, second;
    ask("a1", &first);
    ask("a1", &second); // while the first is on its way: it joins it
    ASSERT_TRUE(idle());
    EXPECT_EQ(server.hits("a1"), 1);
    // Emptied so that the entry found below must come from the third request, not from the first
    // two.
    answers.clear();
    ask("a1", &second); // read before: kept
    EXPECT_TRUE(answers.empty()) << "a kept page is answered after the request returns, as any other";
    ASSERT_TRUE(idle());
    EXPECT_EQ(server.hits("a1"), 1);
    EXPECT_EQ(answers["a1"].links.magnetLink, "magnet:?xt=a1");
}

// The counts tell the two calls of forget() apart. For a1, the second download shows that a page
// already kept was dropped. For b2, asked before the second forget() and again after it, the
// second download shows that a page still on its way was not kept when it arrived.
TEST_F(LoaderTest, ForgottenPagesAreFetchedAnewAndOneOnItsWayIsNotKept) {
    ASSERT_TRUE(server.started());
    QObject asker;
    ask("a1", &asker);
    ASSERT_TRUE(idle());
    loader.forget();
    ask("a1", &asker);
    ask("b2", &asker);
    loader.forget(); // while both are on their way: their askers are answered, nothing is kept
    ASSERT_TRUE(idle());
    EXPECT_EQ(answers["b2"].links.magnetLink, "magnet:?xt=b2");
    ask("b2", &asker);
    ASSERT_TRUE(idle());
    EXPECT_EQ(server.hits("a1"), 2);
    EXPECT_EQ(server.hits("b2"), 2);
}

TEST_F(LoaderTest, AnAskerThatGoesTakesItsRequestsWithIt) {
    ASSERT_TRUE(server.started());
    auto going = std::make_unique<QObject>();
    QObject staying;
    for (const std::string id : {"a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8", "i9", "j10"})
        ask(id, going.get());
    ask("a1", &staying); // shares its download with the asker that goes
    // Destroying the object is the whole signal: nobody tells the loader to cancel. The download
    // of a1 has to go on, because staying joined it one line earlier.
    going.reset();
    ASSERT_TRUE(idle());
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers.contains("a1"));
    // Longer than the server's 100 ms for a page, so a waiting page started by mistake would have
    // reached the server and been counted.
    QTest::qWait(150);
    EXPECT_LE(server.totalHits(), DetailLoader::kMaxDetailLoads) << "waiting pages were still fetched";

    // cancel() does the same for an asker that stays.
    answers.clear();
    for (const std::string id : {"x1", "x2", "x3", "x4"})
        ask(id, &staying);
    loader.cancel(&staying);
    // cancel() takes effect at once, without waiting for downloads already under way. The wait
    // after it outlasts the server's 100 ms, so an answer that still came through would show up in
    // the map.
    EXPECT_FALSE(loader.busy());
    QTest::qWait(250);
    EXPECT_TRUE(answers.empty());
}

TEST_F(LoaderTest, ABulkCopysDetailPagesGoOutOnConnectionsKeptOpen) {
    ASSERT_TRUE(server.started());
    QObject context;
    // Three rounds at the limit, 18 pages with a limit of six, so connections have to be used
    // again to stay within the bound checked below.
    constexpr int kPages = 3 * DetailLoader::kMaxDetailLoads;
    for (int i = 0; i < kPages; ++i)
        ask("p" + std::to_string(i), &context);
    ASSERT_TRUE(idle());
    EXPECT_EQ(answers.size(), static_cast<std::size_t>(kPages));
    // One connection for each page at once, not one a page.
    EXPECT_LE(server.connections(), static_cast<std::size_t>(DetailLoader::kMaxDetailLoads));
    // The pool's own count must agree with the ports the server saw.
    EXPECT_EQ(connections.connectionsOpened(), static_cast<long>(server.connections()));
}

TEST_F(LoaderTest, ALinkPastAnyRealOneIsKeptCutShortAndAPosterAddressPastItIsRefused) {
    ASSERT_TRUE(server.started());
    QObject context;
    std::optional<DetailLoader::Detail> detail;
    loader.request(server.url("/long"), &context, [&](const DetailLoader::Detail& d) { detail = d; });
    ASSERT_TRUE(idle());
    ASSERT_TRUE(detail.has_value());
    ASSERT_EQ(detail->failure, QString());
    // One byte over the limit is kept on purpose: a link cut to exactly the limit would pass for a
    // whole one, while 4097 bytes are still refused with the reason expected on the next line.
    EXPECT_EQ(detail->links.magnetLink.size(), kLongestLink + 1);
    EXPECT_EQ(addressRefusalReason(detail->links.magnetLink), "链接过长（超过 4096 字节），不是正常的链接");
    EXPECT_EQ(detail->links.torrentLink, "http://site.test/down.php?hash=1");
    std::optional<PosterLoader::Poster> poster;
    // The poster address in the page is 5023 bytes long. The expected text names its length, so it
    // is refused for that and not for a failed connection.
    posterLoader.request(detail->links.posterUrl, &context,
                         [&](const PosterLoader::Poster& p) { poster = p; });
    ASSERT_TRUE(idle());
    ASSERT_TRUE(poster.has_value());
    EXPECT_EQ(poster->failure, QStringLiteral("海报载入失败：海报地址过长（超过 4096 字节）"));
}

TEST(DetailMemoryTest, TheOldestGoPastItsBytesAndLinksAreKeptBounded) {
    DetailMemory memory(10'000);
    // Makes links whose size is governed by the magnet link: for 2000 it has 2007 bytes, the
    // prefix magnet: included.
    const auto links = [](std::size_t magnet) {
        return DetailLinks{"t", "magnet:" + std::string(magnet, 'm'), "p", true};
    };
    for (int i = 0; i < 10; ++i)
        memory.insert_or_assign("/d/" + std::to_string(i), links(2000));
    EXPECT_LE(memory.bytes(), 10'000u);
    // Four entries of a little over 2000 bytes fit in 10,000; a fifth would bring the links alone
    // to 5 x 2009 = 10,045. Of /d/0 to /d/9 the last four remain.
    EXPECT_EQ(memory.size(), 4u);
    EXPECT_FALSE(memory.contains("/d/5"));
    EXPECT_TRUE(memory.contains("/d/6") && memory.contains("/d/9"));
    // Kept anew: now the newest, so it outlasts the others.
    memory.insert_or_assign("/d/6", links(100));
    memory.insert_or_assign("/d/10", links(2000));
    memory.insert_or_assign("/d/11", links(2000));
    EXPECT_TRUE(memory.contains("/d/6"));
    EXPECT_FALSE(memory.contains("/d/7"));
    // A link past any real one is kept cut short.
    DetailMemory roomy;
    roomy.insert_or_assign("/d/long", links(80'000));
    EXPECT_EQ(roomy.at("/d/long").magnetLink.size(), kLongestLink + 1);
    // The bytes counted are those of the shortened link, not of the 80,007 that were handed in.
    EXPECT_LT(roomy.bytes(), 5'000u);
}

TEST_F(LoaderTest, AFailedOrUnreadablePageSaysWhyEachTime) {
    ASSERT_TRUE(server.started());
    const struct {
        const char* path;
        const char* failure;
        const char* magnet;
    } cases[] = {
        {"/missing", "详细页载入失败：HTTP 404", ""},
        {"/plain", loadText::kDetailUnreadable, ""},
        {"/late", "", "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=x"},
    };
    QObject context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Asked twice, so that a repeated request gives the same reason or the same links as the
        // first.
        for (int time = 0; time < 2; ++time) {
            std::optional<DetailLoader::Detail> answer;
            loader.request(server.url(c.path), &context,
                           [&answer](const DetailLoader::Detail& detail) { answer = detail; });
            ASSERT_TRUE(idle());
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->failure, QString::fromUtf8(c.failure));
            // An empty failure text stands for success, and found must be true in just those
            // cases.
            EXPECT_EQ(answer->links.found, !*c.failure);
            EXPECT_EQ(answer->links.magnetLink, c.magnet);
        }
    }
}

TEST_F(LoaderTest, APosterIsDecodedOrTheUserToldWhyNot) {
    ASSERT_TRUE(server.started());
    // The junk is 4096 letters sent as image/png, so the declared type alone doesn't make it an
    // image. The hostile one is refused for its size, not as unreadable.
    const struct {
        const char* path;
        const char* failure;
    } cases[] = {
        {"/poster/fine", ""},
        {"/poster/missing", "海报载入失败：HTTP 404"},
        {"/poster/junk", "海报载入失败：不是图片"},
        {"/poster/hostile", "海报载入失败：图片过大"},
    };
    QObject preview;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<PosterLoader::Poster> answer;
        posterLoader.request(server.url(c.path), &preview,
                             [&answer](const PosterLoader::Poster& poster) { answer = poster; });
        ASSERT_TRUE(idle());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->failure, QString::fromUtf8(c.failure));
        EXPECT_EQ(PosterPictures::imageOf(answer->picture).isNull(), *c.failure != '\0');
    }
}

TEST_F(LoaderTest, PostersDecodeApartAndANewerOneReplacesTheOlder) {
    ASSERT_TRUE(server.started());
    // The decoder is kept busy until the test lets it go.
    std::atomic<bool> letGo{false};
    // This task occupies the decoder, so a poster that arrives meanwhile can be downloaded but not
    // decoded.
    decoder.post([&letGo](std::stop_token stop) {
        while (!letGo && !stop.stop_requested())
            std::this_thread::sleep_for(5ms);
    });
    QObject preview;
    std::vector<std::string> shown;
    posterLoader.request(server.url("/poster/fine?older"), &preview,
                         [&shown](const PosterLoader::Poster&) { shown.push_back("older"); });
    // The older poster must have reached the server before the newer is asked for; otherwise it
    // might be replaced while still waiting, and the test would show less.
    ASSERT_TRUE(server.waitForHits("/poster/fine", 1));
    // A detail page meanwhile is not held up by the poster's decoding.
    QObject menu;
    ask("a1", &menu);
    EXPECT_TRUE(QTest::qWaitFor([this] { return answers.contains("a1"); }, 5'000));
    // The same preview object asks again, and that is what makes this request replace the older
    // one.
    posterLoader.request(server.url("/poster/fine?newer"), &preview,
                         [&shown](const PosterLoader::Poster&) { shown.push_back("newer"); });
    ASSERT_TRUE(server.waitForHits("/poster/fine", 2));
    letGo = true;
    ASSERT_TRUE(idle());
    EXPECT_EQ(shown, std::vector<std::string>{"newer"});
}

TEST_F(LoaderTest, WhatAnEarlierRunReadComesFromTheCache) {
    ASSERT_TRUE(server.started());
    // Declared before the store, so the folder is removed after the store that keeps its files
    // there is gone.
    QTemporaryDir folder;
    const std::filesystem::path dir = folder.path().toStdString();
    Store store(StoreLocation{dir / "pianta.db", dir / "cache"});
    DetailCache details(store);
    PosterCache posters(store);
    // One run of the program: a loader of its own over the same caches.
    const auto run = [&] {
        DetailLoader session(SiteAddresses("http://site.test/"), runner, pages);
        PosterLoader sessionPosters(runner, decoder, pages, pictures);
        session.useCache(details);
        sessionPosters.useCache(posters);
        QObject asker;
        std::optional<DetailLoader::Detail> detail;
        std::vector<PosterLoader::Poster> shown;
        session.request(server.url("/d/a1"), &asker, [&](const DetailLoader::Detail& d) { detail = d; });
        for (const char* path : {"/poster/fine", "/poster/junk"}) {
            QObject preview;
            sessionPosters.request(server.url(path), &preview,
                                   [&](const PosterLoader::Poster& p) { shown.push_back(p); });
            // idle() watches the fixture's loaders, not these two, hence a wait of its own. It
            // must end before preview goes out of scope, since an asker that goes loses its
            // answer.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !session.busy() && !sessionPosters.busy(); }, 10'000));
        }
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a string. The checks below therefore have to cope with a missing detail or
        // poster themselves.
        EXPECT_TRUE(detail && detail->failure.isEmpty());
        EXPECT_EQ(shown.size(), 2u);
        EXPECT_TRUE(shown.size() == 2 && shown[0].picture.isValid() && !shown[1].picture.isValid());
        return detail ? detail->links.magnetLink : std::string();
    };
    EXPECT_EQ(run(), "magnet:?xt=a1");
    EXPECT_EQ(run(), "magnet:?xt=a1");
    EXPECT_EQ(server.hits("a1"), 1);
    EXPECT_EQ(server.hits("/poster/fine"), 1);
    EXPECT_EQ(server.hits("/poster/junk"), 2) << "what did not decode is not kept";
}

} // namespace
} // namespace pianta::test
