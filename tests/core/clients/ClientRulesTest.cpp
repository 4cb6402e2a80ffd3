// The pure rules of the download clients: which addresses are called, which links are sent, the
// info-hash of a magnet link, the client's words made safe to show.

#include "core/clients/ClientAddress.h"
#include "core/clients/ClientCall.h"
#include "core/clients/ClientLinks.h"
#include "core/clients/ClientTexts.h"
#include "core/clients/PushSummary.h"
#include "core/clients/QBittorrentClient.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(ClientAddressTest, TheApiAddressIsFilledInAsEachClientsUsersWriteIt) {
    const struct {
        ClientKind kind;
        const char* typed;
        const char* endpoint;
    } cases[] = {
        {ClientKind::QBittorrent, "http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {ClientKind::QBittorrent, " http://nas:8080/ ", "http://nas:8080"},
        {ClientKind::QBittorrent, "https://seedbox.example/qbt/api/v2", "https://seedbox.example/qbt"},
        {ClientKind::Transmission, "http://nas:9091", "http://nas:9091/transmission/rpc"},
        {ClientKind::Transmission, "http://nas:9091/transmission/rpc", "http://nas:9091/transmission/rpc"},
        {ClientKind::Transmission, "http://nas:9091/transmission/web/", "http://nas:9091/transmission/rpc"},
        {ClientKind::Aria2, "http://127.0.0.1:6800", "http://127.0.0.1:6800/jsonrpc"},
        {ClientKind::Aria2, "HTTP://127.0.0.1:6800/jsonrpc", "http://127.0.0.1:6800/jsonrpc"},
        {ClientKind::Deluge, "http://nas:8112", "http://nas:8112/json"},
        {ClientKind::Deluge, "http://nas:8112/deluge/json", "http://nas:8112/deluge/json"},
        {ClientKind::Deluge, "http://[::1]:8112", "http://[::1]:8112/json"},
    };
    for (const auto& c : cases) {
        const ClientAddress address = clientAddress(c.kind, c.typed);
        EXPECT_EQ(address.problem, nullptr) << c.typed;
        EXPECT_EQ(address.endpoint, c.endpoint) << c.typed;
    }
    EXPECT_EQ(clientAddress(ClientKind::QBittorrent, "http://nas:8080/").origin, "http://nas:8080");
}

TEST(ClientAddressTest, AddressesThatCannotBeUsedSayWhy) {
    const struct {
        const char* typed;
        const char* problem;
    } cases[] = {
        {"", clientText::kNoAddress},
        {"   ", clientText::kNoAddress},
        {"127.0.0.1:6800/jsonrpc", clientText::kAddressScheme},
        {"nas:9091", clientText::kAddressScheme},
        {"ftp://nas/", clientText::kAddressScheme},
        {"file:///etc/passwd", clientText::kAddressScheme},
        {"javascript:alert(1)", clientText::kAddressScheme},
        {"http://admin:secret@nas:8080", clientText::kAddressCredentials},
        {"http://admin@nas:8080", clientText::kAddressCredentials},
        {"http://nas:8080/\r\nX: y", clientText::kAddressMalformed},
        {"http://", clientText::kAddressMalformed},
        {"http://nas:8080/?a=b", clientText::kAddressMalformed},
        {"http://nas:99999", clientText::kAddressMalformed},
    };
    for (const auto& c : cases) {
        const ClientAddress address = clientAddress(ClientKind::Aria2, c.typed);
        ASSERT_NE(address.problem, nullptr) << c.typed;
        EXPECT_STREQ(address.problem, c.problem) << c.typed;
        EXPECT_EQ(address.endpoint, "");
    }
}

TEST(ClientLinksTest, OnlyMagnetLinksAndHttpAddressesAreSent) {
    EXPECT_EQ(checkLink("magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567").kind,
              LinkKind::Magnet);
    EXPECT_EQ(checkLink("MAGNET:?xt=urn:btih:x").kind, LinkKind::Magnet);
    EXPECT_EQ(checkLink("https://site.test/down/1.torrent").kind, LinkKind::TorrentAddress);
    const std::string refusedLinks[] = {"",
                                        "magnet:",
                                        "magnet:?",
                                        "javascript:alert(1)",
                                        "file:///x.torrent",
                                        "http://",
                                        "ftp://x/y.torrent",
                                        "magnet:?xt=urn:btih:abc\r\nrm -rf",
                                        "magnet:?dn=a b",
                                        std::string("magnet:?xt=a\0b", 13)};
    for (const std::string& refused : refusedLinks) {
        const LinkCheck check = checkLink(refused);
        EXPECT_FALSE(check.kind) << refused;
        EXPECT_STREQ(check.problem, clientText::kNotALink);
    }
    EXPECT_STREQ(checkLink("magnet:?dn=" + std::string(kMaxLinkBytes, 'a')).problem,
                 clientText::kLinkTooLong);
}

TEST(ClientLinksTest, TheInfoHashOfAMagnetLinkInEitherSpelling) {
    const std::string hex = "5b6e0a1f8c2d3e4f5a6b7c8d9e0f1a2b3c4d5e6f";
    EXPECT_EQ(magnetInfoHash("magnet:?xt=urn:btih:" + hex), hex);
    EXPECT_EQ(magnetInfoHash("magnet:?dn=x&XT=URN:BTIH:5B6E0A1F8C2D3E4F5A6B7C8D9E0F1A2B3C4D5E6F&tr=y"), hex);
    // Base32 of the same twenty bytes.
    EXPECT_EQ(magnetInfoHash("magnet:?xt=urn:btih:LNXAUH4MFU7E6WTLPSGZ4DY2FM6E2XTP"), hex);
    for (const char* none :
         {"magnet:?dn=x", "magnet:?xt=urn:btih:1234", "magnet:?xt=urn:btmh:1220abcd",
          "https://site.test/x.torrent", "magnet:?xt=urn:btih:LNXAUH4MFU7E6WTLPSGZ4DY2FM6E2X01"})
        EXPECT_EQ(magnetInfoHash(none), std::nullopt) << none;
}

TEST(ClientWordsTest, AClientsWordsAreShownWithoutTheSecretControlsOrEndlessLength) {
    EXPECT_EQ(clientWords("token:s3cret is wrong", "s3cret"), "token:*** is wrong");
    EXPECT_EQ(clientWords("a\r\nb\tc", ""), "a  b c");
    const std::string longChinese = std::string(ClientLimits::kMaxClientWords - 1, 'x') + "错误";
    const std::string cut = clientWords(longChinese, "");
    EXPECT_EQ(cut, std::string(ClientLimits::kMaxClientWords - 1, 'x') + "…") << "cut at a character's start";
}

TEST(WebApiVersionTest, StoppedReplacesPausedFromWebApi211) {
    EXPECT_FALSE(webApiAtLeast("2.8.19", 2, 11));
    EXPECT_FALSE(webApiAtLeast("2.10", 2, 11));
    EXPECT_TRUE(webApiAtLeast("2.11.2", 2, 11));
    EXPECT_TRUE(webApiAtLeast("3.0", 2, 11));
    EXPECT_FALSE(webApiAtLeast("", 2, 11));
}

TEST(PushSummaryTest, TheStatusBarSaysWhatTheClientTookAndNeverCountsWhatItHadAsAFailure) {
    const LinkOutcome added{AddStatus::Added, ""};
    const LinkOutcome there{AddStatus::AlreadyThere, ""};
    const LinkOutcome refused{AddStatus::Failed, "下载器答复：invalid or corrupt torrent file"};
    const ConnectionCheck wrong = faultCheck(ClientFault::WrongSecret, clientText::kWrongPassword);
    const struct {
        AddReport report;
        ClientKind kind;
        const char* text;
    } cases[] = {
        {{{}, std::vector<LinkOutcome>(20, added)}, ClientKind::QBittorrent, "已推送 20 条到 qBittorrent"},
        {{{}, {added, there, added}}, ClientKind::QBittorrent, "已推送 2 条到 qBittorrent，1 条已在下载器中"},
        {{{}, {added, there, refused}},
         ClientKind::Transmission,
         "已推送 1 条到 Transmission，1 条已在下载器中，1 条失败：下载器答复：invalid or corrupt torrent "
         "file"},
        {{{}, {there}}, ClientKind::Aria2, "已在下载器中"},
        {failedReport(3, wrong), ClientKind::Deluge, "推送失败：用户名或密码错误"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pushSummaryText(c.report, c.kind), c.text);
    const PushCounts counts = countOutcomes({{}, {added, there, refused, there}});
    EXPECT_EQ(counts.added, 1u);
    EXPECT_EQ(counts.alreadyThere, 2u);
    EXPECT_EQ(counts.failed, 1u);
}

} // namespace
} // namespace pianta
