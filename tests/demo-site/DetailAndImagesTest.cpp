// Detail pages read with the program's detail pattern, and the torrent, poster and logo they lead to.

#include "Artwork.h"
#include "Catalogue.h"
#include "DemoSiteTestSupport.h"
#include "core/parse/DetailLinks.h"

#include <gmock/gmock.h>

#include <QByteArray>
#include <QImage>

namespace pianta::demo::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Follows the links a listing gives, as a reader of the site would: from list rows to detail
// pages, and from there to the torrent and poster. SomeDetailLinks supplies real links, the part
// after the equals sign serves as the release's hash, and the addresses expected later are built
// from that hash. The catalogue in the test process is the reference for names and hashes. Further
// tests check how the Host header shapes the poster address and that unknown hashes get a 404.
class DetailAndImagesTest : public DemoSiteSuite {};

// The size is passed along because PNG data contains zero bytes, at which a plain C string would
// end. Bytes that Qt cannot decode give a null image, so callers check isNull before they look at
// the dimensions.
QImage LoadImage(const std::string& bytes) {
    return QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Detail links of the first rows of some listings: film, series with free-form names, newest.
std::vector<std::string> SomeDetailLinks(const DemoSite& site) {
    std::vector<std::string> links;
    for (const std::string target : {"index.php?sort_id=3", "index.php?sort_id=7", "index.php?sort_id=11"}) {
        const BothViews views = ParseBoth(Get(site, target));
        // At most eight rows are taken from each listing; the size check keeps a shorter page from
        // being read past its end.
        for (std::size_t i = 0; i < views.normalView.releases.size() && i < 8; ++i)
            links.push_back(views.normalView.releases[i].link);
    }
    return links;
}

TEST_F(DetailAndImagesTest, DetailPagesGiveTheThreeLinks) {
    for (DemoSite* site : {&Site(), &GbkSite()}) {
        const std::string base = site->BaseUrl();
        const std::vector<std::string> links = SomeDetailLinks(*site);
        // Three listings of eight links each make 24. Fewer would mean that a list page was not
        // read in full, and the loop below would then check less than it seems to.
        ASSERT_EQ(links.size(), 24u);
        for (const std::string& link : links) {
            SCOPED_TRACE(base + link);
            // For show.php?hash=ab12cd34 this gives ab12cd34. The torrent and poster addresses
            // below are built from the same hash.
            const std::string hash = link.substr(link.find('=') + 1);
            const Fetched page = Get(*site, link);
            ASSERT_EQ(page.status, 200);
            const std::string text = Decoded(page);
            const DetailLinks detail = extractDetailLinks(text, SiteAddresses(base));
            EXPECT_EQ(detail.torrentLink, base + "down.php?hash=" + hash);
            EXPECT_THAT(detail.magnetLink, StartsWith("magnet:?xt=urn:btih:"));
            EXPECT_THAT(detail.magnetLink, HasSubstr("&dn="));
            // The page's magnet address goes on with trackers, but the link read from it must stop
            // before them. The next check finds the same link in the page with the first tracker
            // right behind it, so the cut is shown to be at that very place.
            EXPECT_THAT(detail.magnetLink, Not(HasSubstr("&tr=")));
            EXPECT_THAT(text, HasSubstr(detail.magnetLink + "&tr=udp://"))
                << "cut before the first of the trackers";
            EXPECT_EQ(detail.posterUrl, base + "poster/" + hash + ".png");
        }
    }
}

TEST_F(DetailAndImagesTest, TorrentPosterAndLogoAreWhatTheyClaim) {
    // The first link is the top row of the sort_id=3 listing; front() needs the list not to be
    // empty.
    const std::string link = SomeDetailLinks(Site()).front();
    const std::string hash = link.substr(link.find('=') + 1);
    const Release* release = Catalogue::Instance().FindByHash(hash);
    // Stops the test here, since the release is dereferenced for its name below.
    ASSERT_NE(release, nullptr);

    const Fetched torrent = Get(Site(), "down.php?hash=" + hash);
    EXPECT_EQ(torrent.status, 200);
    EXPECT_EQ(torrent.contentType, "application/x-bittorrent");
    EXPECT_THAT(torrent.body, StartsWith("d8:announce"));
    // In a bencoded torrent a string is written as its length, a colon and its bytes, so 4:info is
    // followed by the d that opens its dictionary. Keys must be in sorted order, which puts length
    // ahead of name.
    EXPECT_THAT(torrent.body, HasSubstr("4:infod6:lengthi"));
    // The added 4 is the length of .mkv: a name of 20 bytes is announced as 24. The count is in
    // bytes, so a Chinese character counts as several.
    EXPECT_THAT(torrent.body,
                HasSubstr(std::to_string(release->name.size() + 4) + ":" + release->name + ".mkv"));
    // One e closes the info dictionary, the other the outer one.
    EXPECT_THAT(torrent.body, EndsWith("ee"));

    const struct {
        std::string target;
        int width, height;
    } images[] = {
        {"poster/" + hash + ".png", kPosterWidth, kPosterHeight},
        {"Logo/logo_560x260.png", 560, 260},
    };
    for (const auto& image : images) {
        SCOPED_TRACE(image.target);
        const Fetched fetched = Get(Site(), image.target);
        EXPECT_EQ(fetched.status, 200);
        EXPECT_EQ(fetched.contentType, "image/png");
        const QImage decoded = LoadImage(fetched.body);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.width(), image.width);
        EXPECT_EQ(decoded.height(), image.height);
        EXPECT_EQ(Get(Site(), image.target).body, fetched.body) << "the same bytes every time";
    }
    // Without this, a single fixed picture for all releases would pass the checks above.
    EXPECT_NE(Get(Site(), "poster/" + Catalogue::Instance().All()[1].Hash() + ".png").body,
              Get(Site(), "poster/" + Catalogue::Instance().All()[2].Hash() + ".png").body);
}

TEST_F(DetailAndImagesTest, PosterAddressFollowsTheHostButNeverEchoesMarkup) {
    const std::string hash = Catalogue::Instance().All().front().Hash();
    // A host name or bracketed IPv6 address with a port is taken over into the poster address. A
    // host with quotes and markup, or with a space, is not used at all, and the site's own base
    // address stands in for it.
    const struct {
        std::string host;
        std::string posterBase;
    } cases[] = {
        {"demo.example:8080", "http://demo.example:8080/"},
        {"[::1]:9000", "http://[::1]:9000/"},
        {"evil.test\"><script>alert(1)</script>", Site().BaseUrl()},
        {"a b", Site().BaseUrl()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const Fetched page = Get(Site(), "show.php?hash=" + hash, c.host);
        ASSERT_EQ(page.status, 200);
        EXPECT_EQ(extractDetailLinks(Decoded(page), SiteAddresses("")).posterUrl,
                  c.posterBase + "poster/" + hash + ".png");
        EXPECT_THAT(page.body, Not(HasSubstr("<script>")));
    }
}

TEST_F(DetailAndImagesTest, UnknownReleasesAreNotFound) {
    // If the catalogue held this hash, the 404 answers expected below would be wrong.
    ASSERT_EQ(Catalogue::Instance().FindByHash("ffffffff"), nullptr);
    // Covers a well-formed but unknown hash, text that is no hash, no hash at all, and poster
    // names that are too short or too long.
    for (const std::string target :
         {"show.php?hash=ffffffff", "show.php?hash=zz", "show.php", "down.php?hash=ffffffff",
          "poster/ffffffff.png", "poster/12.png", "poster/aaaaaaaaa.png"}) {
        const Fetched fetched = Get(Site(), target);
        EXPECT_EQ(fetched.status, 404) << target;
    }
}

} // namespace
} // namespace pianta::demo::test
