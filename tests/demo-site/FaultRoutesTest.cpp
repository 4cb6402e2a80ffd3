// The fault routes answer as documented in DemoSite.h, so that other tests can rely on them.

#include "Catalogue.h"
#include "DemoSiteTestSupport.h"
#include "core/parse/DetailLinks.h"
#include "core/text/Utf8.h"

#include <gmock/gmock.h>

#include <QByteArray>
#include <QImage>

#include <algorithm>

namespace pianta::demo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Asks the site for its deliberately faulty answers and checks that each is faulty in just the
// expected way. Where a fault sits inside a page, the page also goes through the program's list or
// detail parsers, to show what survives: rows beside broken ones, or an address just as it was
// written. Several tests first check the raw body for the fault itself, since a parser's good
// result would mean little if an ordinary page had been served.
class FaultRoutesTest : public DemoSiteSuite {};

constexpr std::size_t kMiB = 1024 * 1024;

// Counts matches that do not overlap, since each search starts behind the last match: aa is found
// twice in aaaa, not three times. The text sought must not be empty, or the search would stay in
// one place forever.
std::size_t CountOf(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++count;
    return count;
}

TEST_F(FaultRoutesTest, StatusAnswers) {
    // The error statuses still carry a full list page of 50 rows, so the body alone does not tell
    // a failed answer from a good one. A code of 200, or none, is answered with 500. A redirect
    // without a target or with a line break in it, and an unknown kind, get 400.
    const struct {
        std::string target;
        int status;
        std::size_t rows; // normal rows in the body
    } cases[] = {
        {"fault/status?code=404", 404, 50},
        {"fault/status?code=500", 500, 50},
        {"fault/status?code=503", 503, 50},
        {"fault/status?code=200", 500, 50},
        {"fault/status", 500, 50},
        {"fault/slow?ms=20", 200, 50},
        {"fault/redirect", 400, 0},
        {"fault/redirect?to=http%3A%2F%2Fa%0D%0AX-Injected%3A%201", 400, 0},
        {"fault/detail-scheme?kind=ftp", 400, 0},
        {"no/such/page.php", 404, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Fetched fetched = Get(Site(), c.target);
        ASSERT_TRUE(fetched.ok);
        EXPECT_EQ(fetched.status, c.status);
        EXPECT_FALSE(fetched.body.empty());
        EXPECT_EQ(ParseBoth(fetched).normalView.releases.size(), c.rows);
    }
}

TEST_F(FaultRoutesTest, AListPageWithOddNameLinesShowsEveryReleaseInBothViews) {
    const Fetched fetched = Get(Site(), "fault/odd-layout");
    ASSERT_EQ(fetched.status, 200);
    // Eight of the ten rows break the line straight after the link's opening tag. Counting them
    // first makes sure that the parsers below really meet the odd layout.
    EXPECT_EQ(CountOf(fetched.body, "target=\"_blank\">\r\n        "), 8u);
    const BothViews views = ParseBoth(fetched);
    // The expected list is a whole page of the category, while the fault page holds only ten rows,
    // so just the first ten are compared.
    const std::vector<const Release*> expected = ReleasesOnPage(Catalogue::Instance().InCategory(3), 1);
    ASSERT_EQ(views.defaultView.releases.size(), 10u);
    ASSERT_EQ(views.normalView.releases.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(expected[i]->name);
        EXPECT_EQ(views.defaultView.releases[i].link, "show.php?hash=" + expected[i]->Hash());
        EXPECT_EQ(views.normalView.releases[i].link, "show.php?hash=" + expected[i]->Hash());
    }
}

TEST_F(FaultRoutesTest, RedirectsGoWhereAsked) {
    const struct {
        std::string target;
        std::string location;
    } cases[] = {
        {"fault/redirect?to=file%3A%2F%2F%2Fetc%2Fpasswd", "file:///etc/passwd"},
        {"fault/redirect?to=javascript%3Aalert(1)", "javascript:alert(1)"},
        {"fault/redirect?to=" + Site().BaseUrl() + "index.php", Site().BaseUrl() + "index.php"},
        {"fault/redirect-loop", Site().BaseUrl() + "fault/redirect-loop"},
    };
    // Get hands back the 302 itself and does not follow it. The last case relies on that, as its
    // Location is its own address.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Fetched fetched = Get(Site(), c.target);
        EXPECT_EQ(fetched.status, 302);
        EXPECT_EQ(fetched.location, c.location);
    }
}

TEST_F(FaultRoutesTest, BrokenAndOversizedBodies) {
    EXPECT_FALSE(Get(Site(), "fault/close-mid-body").ok) << "the body must end before its announced length";

    const Fetched huge = Get(Site(), "fault/huge?mb=3");
    ASSERT_TRUE(huge.ok);
    // 3 MiB is 3145728 bytes, compared exactly so that a body cut short would show.
    EXPECT_EQ(huge.body.size(), 3 * kMiB);
    EXPECT_THAT(huge.body, StartsWith("<tr class=\"alt1\">"));

    // A few proper rows, then ~2 MiB of rows on which both row patterns run into their step limits:
    // the page's budget runs out, both views keep the proper rows and say the page is incomplete.
    const Fetched bomb = Get(Site(), "fault/regex-bomb");
    ASSERT_TRUE(bomb.ok);
    // Size and row count are checked first, because a smaller body might be read to its end
    // without using up the page's budget.
    EXPECT_GE(bomb.body.size(), 2 * kMiB);
    EXPECT_GT(CountOf(bomb.body, "<tr class="), 1000u);
    const BothViews views = ParseBoth(bomb);
    // A spent budget and a cap are told apart: the page is incomplete here because of the first,
    // and capped must stay false.
    for (const ListPage* view : {&views.defaultView, &views.normalView}) {
        EXPECT_EQ(view->releases.size(), 3u);
        EXPECT_TRUE(view->incomplete);
        EXPECT_TRUE(view->budgetSpent);
        EXPECT_FALSE(view->capped);
    }
    EXPECT_GT(views.defaultView.unreadRows, 0) << "each runaway row is given up at the row step limit";
}

TEST_F(FaultRoutesTest, InvalidGbkStillDecodesToItsRows) {
    const Fetched fetched = Get(Site(), "fault/gbk-invalid");
    EXPECT_THAT(fetched.contentType, HasSubstr("charset=gbk"));
    // Shows that the body really went out in another encoding; the decoded text must then be valid
    // UTF-8 in spite of the broken bytes.
    EXPECT_FALSE(isValidUtf8(fetched.body));
    const std::string text = Decoded(fetched);
    EXPECT_TRUE(isValidUtf8(text));
    const BothViews views = ParseBoth(fetched);
    ASSERT_EQ(views.normalView.releases.size(), 10u);
    EXPECT_EQ(views.defaultView.releases.size(), 10u);
    // Counted from 0, so these are rows 2, 5 and 8. The three bytes are U+FFFD, the replacement
    // character. Both views still give ten rows, so a broken byte costs part of a name but not the
    // markup around it.
    for (const std::size_t broken : {1u, 4u, 7u})
        EXPECT_THAT(views.normalView.releases[broken].name, HasSubstr("\xEF\xBF\xBD"))
            << "row " << broken + 1;
}

TEST_F(FaultRoutesTest, DetailPagesWithBadAddresses) {
    const std::string base = Site().BaseUrl();
    const DetailLinks notImage =
        extractDetailLinks(Decoded(Get(Site(), "fault/poster-not-image")), SiteAddresses(base));
    EXPECT_EQ(notImage.posterUrl, base + "fault/not-image.png");
    // The header claims a PNG and the address looks like one, so only decoding the 4096 bytes
    // tells that they are no image.
    const Fetched bytes = Get(Site(), "fault/not-image.png");
    EXPECT_EQ(bytes.contentType, "image/png");
    EXPECT_EQ(bytes.body.size(), 4096u);
    EXPECT_TRUE(
        QImage::fromData(QByteArray(bytes.body.data(), static_cast<qsizetype>(bytes.body.size()))).isNull());

    const struct {
        std::string kind;
        std::string address;
    } cases[] = {
        {"file", "file:///etc/passwd"},
        {"javascript", "javascript:alert(1)"},
        {"path", "/etc/passwd"},
        {"newline", "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567\rrm -rf ~ #"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const DetailLinks links = extractDetailLinks(
            Decoded(Get(Site(), "fault/detail-scheme?kind=" + c.kind)), SiteAddresses(base));
        // The parser returns the address as the page has it, whatever its scheme, and even keeps
        // the carriage return within the magnet link. A caller cannot take a returned link to be
        // of the expected kind.
        EXPECT_EQ(links.magnetLink, c.address);
        EXPECT_EQ(links.posterUrl, c.address);
        // Only the magnet and poster addresses vary with the kind; the torrent link stays an
        // ordinary one.
        EXPECT_THAT(links.torrentLink, StartsWith(base + "down.php?hash="));
    }
}

} // namespace
} // namespace pianta::demo::test
