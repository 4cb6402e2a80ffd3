// Every address of the site from its one base address, and what counts as a base address.

#include "core/site/SiteAddresses.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// Letters and digits are encoded too, not only reserved characters: 'a' is byte 0x61 and becomes
// %61, with hex digits in upper case. The explicit length 3 keeps the trailing NUL in the string;
// built from the bare literal it would stop there and %00 would go untested.
TEST(SiteAddressesTest, EveryByteOfAKeywordIsPercentEncoded) {
    EXPECT_EQ(percentEncode(""), "");
    EXPECT_EQ(percentEncode("ab 1"), "%61%62%20%31");
    EXPECT_EQ(percentEncode(std::string("\n\xff\0", 3)), "%0A%FF%00");
    // One Chinese ideograph: its three UTF-8 bytes.
    EXPECT_EQ(percentEncode("中"), "%E4%B8%AD");
}

// The base ends in a slash, which home() drops and the other addresses build on. A category number
// past either end (-1, 12) gives an empty string, while 11 is accepted and carries no sort_id.
// page() just appends "&page=", so category 11 becomes "index.php?&page=2".
TEST(SiteAddressesTest, AddressesOfTheSite) {
    const SiteAddresses site("http://site.test/");
    struct Case {
        std::string address;
        const char* expected;
    };
    const Case cases[] = {
        {site.home(), "http://site.test"},
        {site.host(), "site.test"},
        {site.category(3), "http://site.test/index.php?sort_id=8"},
        {site.category(11), "http://site.test/index.php?"},
        {site.category(12), ""},
        {site.category(-1), ""},
        {site.search("ab 1"), "http://site.test/search.php?keyword=%61%62%20%31"},
        {site.search("麦"), "http://site.test/search.php?keyword=%E9%BA%A6"},
        {SiteAddresses::page(site.category(2), "37"), "http://site.test/index.php?sort_id=3&page=37"},
        {SiteAddresses::page(site.category(11), "2"), "http://site.test/index.php?&page=2"},
        {site.detail("show.php?hash=4f2a9c01"), "http://site.test/show.php?hash=4f2a9c01"},
        {site.detail(""), "http://site.test/"},
        {site.torrent("down.php?hash=4f2a9c01"), "http://site.test/down.php?hash=4f2a9c01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.address, c.expected);
}

// Colons inside the brackets of an IPv6 address do not start a port: "[::1]:81" loses only ":81"
// and keeps its brackets.
TEST(SiteAddressesTest, TheHostLeavesPortAndCredentialsOut) {
    EXPECT_EQ(SiteAddresses("http://127.0.0.1:8080/").host(), "127.0.0.1");
    EXPECT_EQ(SiteAddresses("https://user@mirror.example/sub/").host(), "mirror.example");
    EXPECT_EQ(SiteAddresses("http://[::1]:81/").host(), "[::1]");
}

TEST(SiteAddressesTest, OnlyHttpAndHttpsAddressesWithAHostAreBaseAddresses) {
    struct Case {
        const char* address;
        std::optional<std::string> base;
    };
    // An accepted address gains a final slash if it lacks one, and its scheme matches in either
    // case but stays as written. A refusal is nullopt, not an empty string.
    const Case cases[] = {
        {"http://mirror.example", "http://mirror.example/"},
        {"HTTPS://mirror.example/sub/", "HTTPS://mirror.example/sub/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"ftp://mirror.example/", std::nullopt},
        {"file:///etc/", std::nullopt},
        {"http://", std::nullopt},
        {"http:///path", std::nullopt},
        {"http://a b/", std::nullopt},
        {"http://mirror.example/\n", std::nullopt},
        {"mirror.example", std::nullopt},
        {"", std::nullopt},
    };
    // The address is printed on failure, since a nullopt alone would not tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(normaliseSiteBaseUrl(c.address), c.base) << c.address;
}

} // namespace
} // namespace pianta
