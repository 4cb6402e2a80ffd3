/*
 * Checks that extractDetailLinks takes the torrent, magnet and poster links of a detail page as
 * one set, or gives none of them. Small pages come from Detail, which writes the links in the
 * order the extraction needs; the others are fixtures. The cases cover missing pieces, several
 * complete sets on a page, very long introductions and a false start before the real links.
 */
#include "core/parse/DetailLinks.h"
#include "core/net/HttpClient.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

const SiteAddresses kSite("http://site.test/");

// The introduction stands between the opening div and the poster image, so its length sets how far
// the poster lies from the other two links.
std::string Detail(const std::string& download, const std::string& magnet, const std::string& poster,
                   const std::string& intro = "<p>intro</p>\r\n") {
    return "<a id=\"download\" href=\"" + download +
           "\">点击此处下载种子</a>\r\n<p><a id=\"magnet\" href=\"" + magnet +
           "\">磁力链接</a></p>\r\n<div class=\"intro\">\r\n" + intro + "<img alt=\"poster\" src=\"" +
           poster + "\" border=\"0\" />\r\n</div>\r\n";
}

TEST(DetailLinksTest, ExtractsTheThreeLinksOfADetailPage) {
    const DetailLinks links = extractDetailLinks(test::ReadFixture("detail.html"), kSite);
    EXPECT_EQ(links.torrentLink, "http://site.test/down.php?hash=4f2a9c01");
    EXPECT_EQ(links.magnetLink,
              "magnet:?xt=urn:btih:4f2a9c014f2a9c014f2a9c014f2a9c014f2a9c01&dn=Mad.Max.Fury.Road.2015");
    EXPECT_EQ(links.posterUrl, "http://img.site.test/poster/4f2a9c01.jpg");
}

TEST(DetailLinksTest, IncompletePagesGiveNothingAndTheLastMatchWins) {
    struct Case {
        const char* name;
        std::string page;
        const char* magnet;
    };
    // An empty magnet means that nothing may be found. The first page has all three links, but its
    // magnet has no "&tr=" part, and that alone makes the set incomplete. Where there is one, the
    // link ends before the first "&tr=": "magnet:?xt=b&tr=2&tr=3" gives "magnet:?xt=b".
    const Case cases[] = {
        {"magnet without trackers", Detail("d1", "magnet:?xt=a", "p1.jpg"), ""},
        {"no intro image", "<a id=\"download\" href=\"d\">点击此处下载种子</a> id=\"magnet\" href=\"m&tr=x\"",
         ""},
        {"empty page", "", ""},
        {"two complete matches",
         Detail("d1", "magnet:?xt=a&tr=1", "p1.jpg") + Detail("d2", "magnet:?xt=b&tr=2&tr=3", "p2.jpg"),
         "magnet:?xt=b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DetailLinks links = extractDetailLinks(c.page, kSite);
        EXPECT_EQ(links.magnetLink, c.magnet);
        EXPECT_EQ(links.torrentLink.empty(), std::string(c.magnet).empty());
        EXPECT_EQ(links.found, !std::string(c.magnet).empty());
    }
    // Torrent and poster have to come from the same, second set as the magnet, not from a mix of
    // the two.
    const DetailLinks last = extractDetailLinks(
        Detail("d1", "magnet:?xt=a&tr=1", "p1.jpg") + Detail("d2", "magnet:?xt=b&tr=2", "p2.jpg"), kSite);
    EXPECT_EQ(last.torrentLink, "http://site.test/d2");
    EXPECT_EQ(last.posterUrl, "p2.jpg");
}

TEST(DetailLinksTest, ReadsTheLinksOfAPageOfAnyLengthUpToTheBodyCap) {
    // The links at the top, then an introduction of many lines, or of one, before the poster.
    const std::string line = "<p>一个关于末日废土的故事，Mad Max and Furiosa flee.</p>\r\n";
    // The larger size stays 1024 bytes under the cap to leave room for the markup and links that
    // Detail puts around the introduction.
    for (const std::size_t introBytes : {std::size_t{300} * 1024, HttpLimits::kMaxBodyBytes - 1024}) {
        for (const bool lines : {true, false}) {
            SCOPED_TRACE(std::to_string(introBytes) + (lines ? " in lines" : " on one line"));
            std::string intro;
            intro.reserve(introBytes + line.size());
            // The loop can overshoot by up to one line, which the reserve above allows for. The
            // one-line variant drops the two bytes of "\r\n" from each piece.
            while (intro.size() < introBytes)
                intro += lines ? line : line.substr(0, line.size() - 2);
            const DetailLinks links = extractDetailLinks(
                Detail("down.php?hash=1", "magnet:?xt=1&tr=udp://t", "p.jpg", intro), kSite);
            EXPECT_EQ(links.torrentLink, "http://site.test/down.php?hash=1");
            EXPECT_EQ(links.magnetLink, "magnet:?xt=1");
            EXPECT_EQ(links.posterUrl, "p.jpg");
        }
    }
}

TEST(DetailLinksTest, ReadsTheLinksAfterADecoyThatCannotComplete) {
    // A download link with nothing after it on a 200 KB line, then the page's real links.
    const DetailLinks links = extractDetailLinks(test::ReadFixture("detail-links-late.html"), kSite);
    EXPECT_TRUE(links.found);
    EXPECT_EQ(links.torrentLink, "http://site.test/down.php?hash=1");
    EXPECT_EQ(links.magnetLink, "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=x");
    EXPECT_EQ(links.posterUrl, "http://127.0.0.1:18999/poster.img");
}

} // namespace
} // namespace pianta
