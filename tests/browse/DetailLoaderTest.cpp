// Detail pages loaded for whoever asks: six at once at most and each answer to its asker, after the
// request returns; a page asked twice is read once, and one read before costs no request; forgotten (the
// cache was cleared) it is read anew; an asker that goes takes its requests with it; a failed or
// unreadable page says why, every time; a link past any real one is kept only cut short; what an earlier
// run read comes from the cache. The session's memory of detail pages keeps within its bytes.

#include "support/BrowseRig.h"

#include "Catalogue.h"

#include "browse/details/DetailMemory.h"
#include "core/system/OpenableAddress.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace pianta::test {
namespace {

// The detail page of the catalogue's i-th release, and the links it gives.
std::string detailTarget(std::size_t i) {
    return "show.php?hash=" + demo::Catalogue::Instance().All().at(i).Hash();
}

struct DetailLoaderTest : testing::Test {
    BrowseRig rig;
    std::map<std::string, DetailLoader::Detail> answers;

    void ask(const std::string& target, QObject* context) {
        rig.details.request(rig.url(target), context, [this, target](const DetailLoader::Detail& detail) {
            answers.insert_or_assign(target, detail);
        });
    }
    DetailLinks linksOf(const std::string& target) {
        return extractDetailLinks(rig.site.pageText(target), SiteAddresses(rig.site.baseUrl()));
    }
};

TEST_F(DetailLoaderTest, SixAtOnceAtMostAndEachAnswerToItsAsker) {
    QObject context;
    std::vector<std::string> targets;
    for (std::size_t i = 0; i < 10; ++i)
        targets.push_back(detailTarget(i));
    for (const std::string& target : targets)
        ask(target, &context);
    EXPECT_TRUE(answers.empty()) << "answered before the request returned";
    EXPECT_EQ(rig.runner.pending(), static_cast<std::size_t>(DetailLoader::kMaxDetailLoads));
    EXPECT_EQ(rig.details.runningLoads(), DetailLoader::kMaxDetailLoads);
    // The next starts the moment one ends.
    ASSERT_TRUE(rig.runner.runOne());
    EXPECT_EQ(rig.runner.pending(), static_cast<std::size_t>(DetailLoader::kMaxDetailLoads));
    ASSERT_TRUE(rig.settle());
    ASSERT_EQ(answers.size(), targets.size());
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const DetailLinks expected = linksOf(target);
        ASSERT_TRUE(expected.found);
        EXPECT_EQ(answers[target].failure, QString());
        EXPECT_EQ(answers[target].links.magnetLink, expected.magnetLink);
        EXPECT_EQ(answers[target].links.torrentLink, expected.torrentLink);
        EXPECT_EQ(answers[target].links.posterUrl, expected.posterUrl);
    }
    EXPECT_EQ(rig.site.requests().size(), targets.size());
}

TEST_F(DetailLoaderTest, APageAskedTwiceIsReadOnceAndOneReadBeforeCostsNoRequest) {
    QObject first, second;
    const std::string target = detailTarget(0);
    ask(target, &first);
    ask(target, &second); // while the first is on its way: it joins it
    EXPECT_EQ(rig.runner.pending(), 1u);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.site.requestsOf(target), 1u);
    answers.clear();
    ask(target, &second); // read before: kept
    EXPECT_TRUE(answers.empty()) << "a kept page is answered after the request returns, as any other";
    EXPECT_EQ(rig.runner.pending(), 0u);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.site.requestsOf(target), 1u);
    EXPECT_EQ(answers[target].links.magnetLink, linksOf(target).magnetLink);
}

TEST_F(DetailLoaderTest, ForgottenPagesAreReadAnewAndOneOnItsWayIsNotKept) {
    QObject asker;
    const std::string a = detailTarget(0), b = detailTarget(1);
    ask(a, &asker);
    ASSERT_TRUE(rig.settle());
    rig.details.forget();
    ask(a, &asker);
    ask(b, &asker);
    rig.details.forget(); // while both are on their way: their askers are answered, nothing is kept
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(answers[b].links.magnetLink, linksOf(b).magnetLink);
    ask(b, &asker);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.site.requestsOf(a), 2u);
    EXPECT_EQ(rig.site.requestsOf(b), 2u);
}

TEST_F(DetailLoaderTest, AnAskerThatGoesTakesItsRequestsWithIt) {
    auto going = std::make_unique<QObject>();
    QObject staying;
    for (std::size_t i = 0; i < 10; ++i)
        ask(detailTarget(i), going.get());
    ask(detailTarget(0), &staying); // shares its download with the asker that goes
    going.reset();
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers.contains(detailTarget(0)));
    EXPECT_EQ(rig.site.requests().size(), 1u) << "pages nobody waited for were still fetched";

    // cancel() does the same for an asker that stays.
    answers.clear();
    for (std::size_t i = 20; i < 24; ++i)
        ask(detailTarget(i), &staying);
    rig.details.cancel(&staying);
    EXPECT_FALSE(rig.details.busy());
    ASSERT_TRUE(rig.settle());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(rig.site.requests().size(), 1u);
}

TEST_F(DetailLoaderTest, AFailedOrUnreadablePageSaysWhyEachTime) {
    rig.site.serve("plain", "<html><body>no links here</body></html>");
    rig.site.serve("late", ReadFixture("detail-links-late.html"));
    const struct {
        const char* target;
        const char* failure;
        const char* magnet;
    } cases[] = {
        {"show.php?hash=zzzzzzzz", "详细页载入失败：HTTP 404", ""},
        {"plain", "详细页无法读取：页面中没有可识别的链接", ""},
        {"late", "", "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=x"},
    };
    QObject context;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        for (int time = 0; time < 2; ++time) {
            answers.clear();
            ask(c.target, &context);
            ASSERT_TRUE(rig.settle());
            ASSERT_TRUE(answers.contains(c.target));
            const DetailLoader::Detail& answer = answers[c.target];
            EXPECT_EQ(answer.failure, QString::fromUtf8(c.failure));
            EXPECT_EQ(answer.links.found, !*c.failure);
            EXPECT_EQ(answer.links.magnetLink, c.magnet);
        }
        // What failed is asked again; what was read is kept.
        EXPECT_EQ(rig.site.requestsOf(c.target), *c.failure ? 2u : 1u);
    }
}

TEST_F(DetailLoaderTest, ALinkPastAnyRealOneIsKeptCutShortAndAPosterAddressPastItIsRefused) {
    // A hostile page's links: a magnet link of 80 KB, a poster address of 5 KB.
    rig.site.serve("long", "<a id=\"download\" href=\"down.php?hash=1\">点击此处下载种子</a>\n"
                           "<a id=\"magnet\" href=\"magnet:?xt=urn:btih:" +
                               std::string(80000, 'a') +
                               "&tr=udp://t\">m</a>\n<div class=\"intro\"><img src=\"" +
                               rig.url(std::string(5000, 'p')) + ".jpg\" /></div>\n");
    QObject context;
    ask("long", &context);
    ASSERT_TRUE(rig.settle());
    const DetailLoader::Detail& detail = answers["long"];
    ASSERT_EQ(detail.failure, QString());
    EXPECT_EQ(detail.links.magnetLink.size(), kLongestLink + 1);
    EXPECT_EQ(addressRefusalReason(detail.links.magnetLink), "链接过长（超过 4096 字节），不是正常的链接");
    EXPECT_EQ(detail.links.torrentLink, rig.url("down.php?hash=1"));
    std::optional<PosterLoader::Poster> poster;
    rig.posters.request(detail.links.posterUrl, &context, [&](const PosterLoader::Poster& p) { poster = p; });
    ASSERT_TRUE(rig.settle());
    ASSERT_TRUE(poster.has_value());
    EXPECT_EQ(poster->failure, QStringLiteral("海报载入失败：海报地址过长（超过 4096 字节）"));
    EXPECT_EQ(rig.site.requests().size(), 1u) << "nothing was fetched at that address";
}

TEST(DetailCacheTest, WhatAnEarlierRunReadComesFromTheCache) {
    QTemporaryDir kept;
    const std::string target = detailTarget(0);
    // One run of the program: a rig of its own over the same store.
    const auto run = [&] {
        RigOptions options;
        options.store = true;
        options.storeFolder = kept.path().toStdString();
        BrowseRig rig(options);
        QObject asker;
        std::optional<DetailLoader::Detail> detail;
        rig.details.request(rig.url(target), &asker, [&](const DetailLoader::Detail& d) { detail = d; });
        EXPECT_TRUE(rig.settle());
        EXPECT_TRUE(detail && detail->failure.isEmpty());
        return std::pair(detail ? detail->links.magnetLink : std::string(), rig.site.requestsOf(target));
    };
    const auto [firstMagnet, firstRequests] = run();
    const auto [secondMagnet, secondRequests] = run();
    EXPECT_FALSE(firstMagnet.empty());
    EXPECT_EQ(secondMagnet, firstMagnet);
    EXPECT_EQ(firstRequests, 1u);
    EXPECT_EQ(secondRequests, 0u) << "read again though the cache held it";
}

TEST(DetailMemoryTest, TheOldestGoPastItsBytesAndLinksAreKeptBounded) {
    DetailMemory memory(10'000);
    const auto links = [](std::size_t magnet) {
        return DetailLinks{"t", "magnet:" + std::string(magnet, 'm'), "p", true};
    };
    for (int i = 0; i < 10; ++i)
        memory.insert_or_assign("/d/" + std::to_string(i), links(2000));
    EXPECT_LE(memory.bytes(), 10'000u);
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
    EXPECT_LT(roomy.bytes(), 5'000u);
}

} // namespace
} // namespace pianta::test
