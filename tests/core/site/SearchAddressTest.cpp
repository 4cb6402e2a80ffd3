/*
 * Checks how a keyword becomes a search address: each of its bytes is percent-encoded and appended
 * to the base address.
 */
#include "core/site/SearchAddress.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(SearchAddressTest, EveryByteIsPercentEncoded) {
    EXPECT_EQ(percentEncode(""), "");
    EXPECT_EQ(percentEncode("ab 1"), "%61%62%20%31");
    // The explicit length keeps the NUL byte, where a plain literal would end.
    EXPECT_EQ(percentEncode(std::string("\n\xff\0", 3)), "%0A%FF%00");
    // One Chinese ideograph: its three UTF-8 bytes.
    EXPECT_EQ(percentEncode("中"), "%E4%B8%AD");
}

TEST(SearchAddressTest, AddressOfAKeyword) {
    EXPECT_EQ(searchAddress("http://site.test/", "ab 1"), "http://site.test/search.php?keyword=%61%62%20%31");
    EXPECT_EQ(searchAddress("http://site.test/", "麦"), "http://site.test/search.php?keyword=%E9%BA%A6");
}

} // namespace
} // namespace pianta
