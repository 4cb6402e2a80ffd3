// A catalogue that grows: releases added on request or over time arrive on the first page of their
// category, of the newest releases and of a search for their keyword, newest first, and are releases
// like any other; a site started without growth has no such address.

#include "Catalogue.h"
#include "DemoSiteTestSupport.h"
#include "core/parse/PagerText.h"
#include "core/site/SiteAddresses.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <sstream>

namespace pianta::demo::test {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr time_t kClientTimeoutSeconds = 30;

Fetched Post(const DemoSite& site, const std::string& target, const httplib::Params& form = {}) {
    httplib::Client client("127.0.0.1", site.Port());
    client.set_connection_timeout(kClientTimeoutSeconds);
    client.set_read_timeout(kClientTimeoutSeconds);
    Fetched fetched;
    const auto result = client.Post("/" + target, httplib::Headers{}, form);
    if (!result) return fetched;
    fetched.ok = true;
    fetched.status = result->status;
    fetched.contentType = result->get_header_value("Content-Type");
    fetched.body = result->body;
    return fetched;
}

struct AddedLine {
    std::string hash;
    int sortId = 0;
    std::string name;
};

// The answer's lines: "HASH<TAB>N<TAB>NAME".
std::vector<AddedLine> Lines(const std::string& body) {
    std::vector<AddedLine> lines;
    std::istringstream in(body);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
        lines.push_back({line.substr(0, tab), std::stoi(line.substr(tab + 1, second - tab - 1)),
                         line.substr(second + 1)});
    }
    return lines;
}

std::vector<std::string> LinksOn(const Fetched& page) {
    std::vector<std::string> links;
    for (const pianta::Release& row : ParseBoth(page).normalView.releases)
        links.push_back(row.link);
    return links;
}

// Whether a listed release was added to the catalogue (its hash is none of the fixed catalogue's).
bool IsAdded(const std::string& link) {
    return Catalogue::Instance().FindByHash(link.substr(link.find('=') + 1)) == nullptr;
}

std::string SearchTarget(const DemoSite& site, std::string_view keyword) {
    return SiteAddresses(site.BaseUrl()).search(keyword).substr(site.BaseUrl().size());
}

// A clock the test moves while the site's threads read it.
class FakeClock {
  public:
    explicit FakeClock(std::chrono::steady_clock::time_point start) : now_(start) {}
    void Advance(std::chrono::steady_clock::duration by) { now_ = now_.load() + by; }
    SteadyClock Reader() {
        return [this] { return now_.load(); };
    }

  private:
    std::atomic<std::chrono::steady_clock::time_point> now_;
};

std::unique_ptr<DemoSite> GrowableSite(DemoSiteOptions options = {.growable = true}) {
    auto site = std::make_unique<DemoSite>(std::move(options));
    EXPECT_TRUE(site->Start());
    return site;
}

TEST(GrowingCatalogueTest, AddedReleasesComeFirstInTheirCategoryAndTheNewest) {
    const auto site = GrowableSite();
    const std::vector<std::string> before = LinksOn(Get(*site, "index.php?sort_id=3"));
    const std::vector<std::string> newestBefore = LinksOn(Get(*site, "index.php?"));
    const int pagesBefore = PageCountFor(static_cast<int>(Catalogue::Instance().InCategory(3).size()));

    const Fetched answer = Post(*site, "_demo/add?category=3&count=2");
    ASSERT_EQ(answer.status, 200);
    EXPECT_THAT(answer.contentType, HasSubstr("text/plain"));
    const std::vector<AddedLine> added = Lines(answer.body);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].sortId, 3);

    // Newest first, as the site lists: the second added on top; the old first page moves down by two.
    const Fetched first = Get(*site, "index.php?sort_id=3");
    const std::vector<std::string> after = LinksOn(first);
    ASSERT_EQ(after.size(), 50u);
    EXPECT_EQ(after[0], "show.php?hash=" + added[1].hash);
    EXPECT_EQ(after[1], "show.php?hash=" + added[0].hash);
    EXPECT_EQ(std::vector<std::string>(after.begin() + 2, after.end()),
              std::vector<std::string>(before.begin(), before.end() - 2));
    EXPECT_EQ(LinksOn(Get(*site, "index.php?sort_id=3&page=2")).front(), before[48]);
    EXPECT_EQ(LinksOn(Get(*site, "index.php?")).front(), "show.php?hash=" + added[1].hash);
    EXPECT_EQ(LinksOn(Get(*site, "index.php?"))[2], newestBefore[0]);
    EXPECT_EQ(LinksOn(Get(*site, "index.php?sort_id=4")).size(), 50u);
    EXPECT_NE(LinksOn(Get(*site, "index.php?sort_id=4")).front(), after[0]) << "only category 3 grew";

    // Read by the program's parsers like any release: split in the default view, newer than the rest.
    const BothViews views = ParseBoth(first);
    ASSERT_EQ(views.defaultView.releases.size(), 50u);
    EXPECT_THAT(added[1].name, StartsWith(views.normalView.releases[0].name)) << "without the brand";
    EXPECT_FALSE(views.defaultView.releases[0].year.empty());
    EXPECT_GT(views.defaultView.releases[0].published, views.defaultView.releases[1].published);
    EXPECT_GT(views.defaultView.releases[1].published, views.defaultView.releases[2].published);
    // 41 releases on the old last page: 43 now, the page count unchanged; 9 more start page 38.
    EXPECT_EQ(readPageCount(Decoded(first), ListingKind::Category), std::to_string(pagesBefore));
    ASSERT_EQ(Post(*site, "_demo/add?category=3&count=9").status, 200);
    EXPECT_EQ(readPageCount(Decoded(Get(*site, "index.php?sort_id=3")), ListingKind::Category),
              std::to_string(pagesBefore + 1));

    // Its detail page, torrent and poster are served.
    const Fetched detail = Get(*site, "show.php?hash=" + added[0].hash);
    EXPECT_EQ(detail.status, 200);
    EXPECT_THAT(Decoded(detail), HasSubstr("magnet:?xt=urn:btih:"));
    EXPECT_EQ(Get(*site, "down.php?hash=" + added[0].hash).contentType, "application/x-bittorrent");
    EXPECT_EQ(Get(*site, "poster/" + added[0].hash + ".png").contentType, "image/png");
    EXPECT_EQ(Catalogue::Instance().FindByHash(added[0].hash), nullptr) << "no hash of the fixed catalogue";
}

TEST(GrowingCatalogueTest, ReleasesNamedForAKeywordArriveInItsSearch) {
    const auto site = GrowableSite();
    const std::string target = SearchTarget(*site, "英雄");
    const std::vector<std::string> before = LinksOn(Get(*site, target));
    ASSERT_FALSE(before.empty());

    const Fetched answer = Post(*site, "_demo/add", {{"keyword", "英雄"}, {"count", "2"}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    const std::vector<AddedLine> added = Lines(answer.body);
    ASSERT_EQ(added.size(), 2u);
    for (const AddedLine& line : added) {
        EXPECT_THAT(line.name, StartsWith("英雄."));
        EXPECT_EQ(line.sortId, 1) << "a keyword alone goes to the first category";
    }
    const Fetched found = Get(*site, target);
    const std::vector<std::string> after = LinksOn(found);
    EXPECT_EQ(after[0], "show.php?hash=" + added[1].hash);
    EXPECT_EQ(after[1], "show.php?hash=" + added[0].hash);
    EXPECT_EQ(after[2], before[0]);
    EXPECT_THAT(found.body, HasSubstr(R"(<span class="keyword">英雄</span>.2)"));
    EXPECT_EQ(LinksOn(Get(*site, "index.php?sort_id=1")).front(), after[0]);
    // A search its name does not hold does not list it.
    for (const std::string& link : LinksOn(Get(*site, SearchTarget(*site, "地球"))))
        EXPECT_NE(link, after[0]);

    // A search that found nothing finds the first release named for it.
    const std::string nothing = SearchTarget(*site, "无人问津");
    EXPECT_TRUE(LinksOn(Get(*site, nothing)).empty());
    const std::vector<AddedLine> first = Lines(Post(*site, "_demo/add", {{"keyword", "无人问津"}}).body);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(LinksOn(Get(*site, nothing)), std::vector<std::string>{"show.php?hash=" + first[0].hash});
    EXPECT_THAT(Decoded(Get(*site, nothing)), Not(HasSubstr("没有找到相关资源")));
}

TEST(GrowingCatalogueTest, ReleasesArriveOverTimeByTheClockGiven) {
    FakeClock clock(std::chrono::steady_clock::time_point{} + 100h);
    const auto site = GrowableSite({.growEvery = 1min, .growInto = {5, "老友记"}, .clock = clock.Reader()});
    const std::vector<std::string> before = LinksOn(Get(*site, "index.php?sort_id=5"));

    clock.Advance(59s);
    EXPECT_EQ(LinksOn(Get(*site, "index.php?sort_id=5")), before) << "not yet";
    clock.Advance(91s); // two and a half minutes since the start: two releases
    const std::vector<std::string> after = LinksOn(Get(*site, "index.php?sort_id=5"));
    EXPECT_EQ(std::vector<std::string>(after.begin() + 2, after.end()),
              std::vector<std::string>(before.begin(), before.end() - 2));
    const std::vector<std::string> search = LinksOn(Get(*site, SearchTarget(*site, "老友记")));
    EXPECT_EQ(std::vector<std::string>(search.begin(), search.begin() + 2),
              std::vector<std::string>(after.begin(), after.begin() + 2));

    // Without a target, by turns through the categories; the clock's and the asked-for ones together.
    FakeClock turnsClock(std::chrono::steady_clock::time_point{});
    const auto turns = GrowableSite({.growEvery = 1s, .clock = turnsClock.Reader()});
    turnsClock.Advance(3s);
    const std::vector<AddedLine> asked = Lines(Post(*turns, "_demo/add?category=9").body);
    ASSERT_EQ(asked.size(), 1u);
    const std::vector<std::string> newest = LinksOn(Get(*turns, "index.php?"));
    EXPECT_EQ(newest[0], "show.php?hash=" + asked[0].hash);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(IsAdded(newest[i]), i < 4) << i;
    for (const int sortId : {1, 2, 3, 9})
        EXPECT_TRUE(IsAdded(LinksOn(Get(*turns, "index.php?sort_id=" + std::to_string(sortId))).front()))
            << sortId;
    EXPECT_FALSE(IsAdded(LinksOn(Get(*turns, "index.php?sort_id=4")).front()));
}

TEST(GrowingCatalogueTest, WhatCannotBeAddedIsRefusedWithItsReason) {
    const auto site = GrowableSite();
    const struct {
        std::string target;
        httplib::Params form;
        int status;
        const char* reason;
    } cases[] = {
        {"_demo/add?category=12", {}, 400, "no category 12"},
        {"_demo/add?category=three", {}, 400, "category must be a number"},
        {"_demo/add?count=0", {}, 400, "count must be 1 to 100"},
        {"_demo/add?count=101", {}, 400, "count must be 1 to 100"},
        {"_demo/add?count=2x", {}, 400, "count must be a number"},
        {"_demo/add", {{"keyword", "a\r\nb"}}, 400, "keyword holds control characters"},
        {"_demo/add", {{"keyword", std::string("\xC3\x28", 2)}}, 400, "keyword is not UTF-8"},
        {"_demo/add", {{"keyword", std::string(201, 'k')}}, 400, "keyword longer than 200 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Fetched answer = Post(*site, c.target, c.form);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, std::string(c.reason) + "\n");
    }
    EXPECT_EQ(Get(*site, "_demo/add?category=3").status, 405);
    EXPECT_FALSE(IsAdded(LinksOn(Get(*site, "index.php?")).front())) << "nothing refused was added";

    // Grown as far as it goes (by the clock, at once): refused, and the pages still served.
    FakeClock clock(std::chrono::steady_clock::time_point{});
    const auto full = GrowableSite({.growEvery = 1s, .clock = clock.Reader()});
    clock.Advance(std::chrono::seconds(kMostAddedReleases + 500));
    const Fetched refused = Post(*full, "_demo/add?category=3");
    EXPECT_EQ(refused.status, 409);
    EXPECT_THAT(refused.body, HasSubstr("grown as far as it goes"));
    EXPECT_EQ(LinksOn(Get(*full, "index.php?")).size(), 50u);

    // A site started without growth has no such address, and its pages are the fixed catalogue's.
    DemoSite fixed;
    ASSERT_TRUE(fixed.Start());
    EXPECT_EQ(Post(fixed, "_demo/add?category=3").status, 404);
    EXPECT_EQ(fixed.AddReleases({3, {}}, 1).refusal, "the site was started with a fixed catalogue");
    EXPECT_FALSE(IsAdded(LinksOn(Get(fixed, "index.php?sort_id=3")).front()));
    // A target the site does not have keeps a growing site from starting.
    DemoSite wrong({.growEvery = 1s, .growInto = {42, {}}});
    EXPECT_FALSE(wrong.Start());
}

} // namespace
} // namespace pianta::demo::test
