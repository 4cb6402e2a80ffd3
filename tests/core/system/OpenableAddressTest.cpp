// Which links the program hands to the system or the clipboard, which it refuses and what it says why.

#include "core/system/OpenableAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace pianta {
namespace {

using namespace std::string_literals;

// One row of the first table: the same address goes through three functions, whose answers must
// fit together as a refusal, a yes or no, and a clause in exact wording.
struct AddressCase {
    // A std::string, since one row holds a NUL in its middle: built from a plain literal, the
    // address would end at the NUL and pass as an ordinary magnet link.
    std::string address;
    AddressRefusal refusal;
    const char* reason; // the clause told to the user; "" for an address that passes
};

TEST(OpenableAddressTest, OnlyWebAndMagnetAddressesWithoutControlCharactersPass) {
    const AddressCase cases[] = {
        {"https://example.com/detail/12.html", AddressRefusal::None, ""},
        {"http://example.com/a.torrent", AddressRefusal::None, ""},
        {"HTTPS://EXAMPLE.COM/", AddressRefusal::None, ""},
        {"magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567", AddressRefusal::None, ""},
        {"Magnet:?xt=urn:btih:abc", AddressRefusal::None, ""},
        // The schemes a hostile page offers.
        {"javascript:alert(1)", AddressRefusal::ForeignScheme,
         "不接受 javascript: 链接，只接受 http、https 和磁力链接"},
        {"JavaScript:alert(1)", AddressRefusal::ForeignScheme,
         "不接受 javascript: 链接，只接受 http、https 和磁力链接"},
        {"file:///etc/passwd", AddressRefusal::ForeignScheme,
         "不接受 file: 链接，只接受 http、https 和磁力链接"},
        {"data:text/html,<b>x</b>", AddressRefusal::ForeignScheme,
         "不接受 data: 链接，只接受 http、https 和磁力链接"},
        {"ed2k://|file|x|1|ab|/", AddressRefusal::ForeignScheme,
         "不接受 ed2k: 链接，只接受 http、https 和磁力链接"},
        {"x-app+v2.1:run", AddressRefusal::ForeignScheme,
         "不接受 x-app+v2.1: 链接，只接受 http、https 和磁力链接"},
        {"averyveryverylongschemename:x", AddressRefusal::ForeignScheme, "只接受 http、https 和磁力链接"},
        {"httpx://example.com/", AddressRefusal::ForeignScheme,
         "不接受 httpx: 链接，只接受 http、https 和磁力链接"},
        // No scheme at all.
        {"", AddressRefusal::NotAnAddress, "链接不是网址，只接受 http、https 和磁力链接"},
        {"/etc/passwd", AddressRefusal::NotAnAddress, "链接不是网址，只接受 http、https 和磁力链接"},
        {":no-scheme", AddressRefusal::NotAnAddress, "链接不是网址，只接受 http、https 和磁力链接"},
        {"1http://example.com/", AddressRefusal::NotAnAddress, "链接不是网址，只接受 http、https 和磁力链接"},
        {"rm -rf ~; echo http://x", AddressRefusal::NotAnAddress,
         "链接不是网址，只接受 http、https 和磁力链接"},
        // Control characters anywhere, whatever the scheme.
        {"magnet:?xt=urn:btih:abc\r\nrm -rf ~", AddressRefusal::ControlCharacter,
         "链接含有控制字符（回车、换行等）"},
        {"https://example.com/\ra", AddressRefusal::ControlCharacter, "链接含有控制字符（回车、换行等）"},
        {"https://example.com/\n", AddressRefusal::ControlCharacter, "链接含有控制字符（回车、换行等）"},
        {"magnet:?xt=urn:btih:abc\0tail"s, AddressRefusal::ControlCharacter,
         "链接含有控制字符（回车、换行等）"},
        {"https://example.com/\ta", AddressRefusal::ControlCharacter, "链接含有控制字符（回车、换行等）"},
        {"https://example.com/\x1b[2J", AddressRefusal::ControlCharacter, "链接含有控制字符（回车、换行等）"},
        {"https://example.com/\x7f", AddressRefusal::ControlCharacter, "链接含有控制字符（回车、换行等）"},
        {"javascript:x\n", AddressRefusal::ControlCharacter, "链接含有控制字符（回车、换行等）"},
        // The C1 controls (CSI starts a terminal's command, NEL breaks the line) and the line and
        // paragraph separators, in UTF-8.
        {"magnet:?xt=urn:btih:abc\u009b2J", AddressRefusal::ControlCharacter,
         "链接含有控制字符（回车、换行等）"},
        {"magnet:?xt=urn:btih:abc\u0085rm -rf ~", AddressRefusal::ControlCharacter,
         "链接含有控制字符（回车、换行等）"},
        {"https://example.com/\u0080", AddressRefusal::ControlCharacter, "链接含有控制字符（回车、换行等）"},
        {"https://example.com/a\u2028b", AddressRefusal::ControlCharacter,
         "链接含有控制字符（回车、换行等）"},
        {"https://example.com/a\u2029b", AddressRefusal::ControlCharacter,
         "链接含有控制字符（回车、换行等）"},
        // Marks that turn the text around: "…gpj.exe" shows as "…exe.jpg".
        {"https://example.com/\u202egpj.exe", AddressRefusal::DirectionMark,
         "链接含有改变文字方向的控制符，显示的与实际的链接不同"},
        {"magnet:?xt=urn:btih:abc&dn=\u200fname", AddressRefusal::DirectionMark,
         "链接含有改变文字方向的控制符，显示的与实际的链接不同"},
        {"https://example.com/\u2066x\u2069", AddressRefusal::DirectionMark,
         "链接含有改变文字方向的控制符，显示的与实际的链接不同"},
        {"https://example.com/\u061c", AddressRefusal::DirectionMark,
         "链接含有改变文字方向的控制符，显示的与实际的链接不同"},
        {"https://example.com/\u202a", AddressRefusal::DirectionMark,
         "链接含有改变文字方向的控制符，显示的与实际的链接不同"},
        // A control character is said before a direction mark, wherever each is.
        {"https://example.com/\u202e\u0085", AddressRefusal::ControlCharacter,
         "链接含有控制字符（回车、换行等）"},
        // Their neighbours are ordinary characters: U+00A0, U+2027, U+202F, U+2065, U+206A, and the
        // raw bytes 0x85 and 0x9B, which are no UTF-8 and reach nobody but as U+FFFD.
        {"https://example.com/\u00a0\u2027\u202f\u2065\u206a\u061b\u200d", AddressRefusal::None, ""},
        {"https://example.com/\x85\x9b", AddressRefusal::None, ""},
        // Bytes above ASCII are no control characters: a Chinese name in a link stays.
        {"https://example.com/电影.torrent", AddressRefusal::None, ""},
        // Up to kLongestLink bytes, and not one more.
        {"magnet:?xt=urn:btih:" + std::string(kLongestLink - 20, 'a'), AddressRefusal::None, ""},
        {"magnet:?xt=urn:btih:" + std::string(kLongestLink - 19, 'a'), AddressRefusal::TooLong,
         "链接过长（超过 4096 字节），不是正常的链接"},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(addressRefusal(c.address), c.refusal);
        EXPECT_EQ(isOpenableAddress(c.address), c.refusal == AddressRefusal::None);
        EXPECT_EQ(addressRefusalReason(c.address), c.reason);
    }
}

TEST(OpenableAddressTest, ACloudPlayPrefixIsAWebAddressWithAHost) {
    const std::pair<std::string, bool> cases[] = {
        {"https://yunbo.example.com/playm3u8/?url=", true},
        {"http://127.0.0.1:8080/play?u=", true},
        {"HTTPS://play.example.com", true},
        {"https://play.example.com/?url= ", true}, // a hand-typed blank is the user's to keep
        {"abc", false},
        {"", false},
        {"magnet:?xt=", false},
        {"javascript:location=", false},
        {"file:///tmp/play?url=", false},
        {"https:/play.example.com/", false},
        {"https:///path", false},
        {"https://?url=", false},
        {"ftp://play.example.com/", false},
        {"https://play.example.com/?url=\n", false},
        {"https://play.example.com/\r?url=", false},
        {"https://play.example.com/\u202e?url=", false},
        {"https://play.example.com/\u0085?url=", false},
    };
    for (const auto& [prefix, accepted] : cases) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(isCloudPlayPrefix(prefix), accepted);
    }
}

TEST(OpenableAddressTest, CloudPlayGivesTheWholeMagnetLinkAsTheServicesParameter) {
    constexpr const char* kPrefix = "https://yunbo.example.com/playm3u8/?url=";
    const struct {
        const char* prefix;
        const char* magnet;
        const char* address;
    } cases[] = {
        {kPrefix, "magnet:?xt=urn:btih:ab12&dn=Mad.Max.2015&tr=udp://t.example:1/a",
         "https://yunbo.example.com/playm3u8/"
         "?url=magnet%3A%3Fxt%3Durn%3Abtih%3Aab12%26dn%3DMad.Max.2015%26tr%3D"
         "udp%3A%2F%2Ft.example%3A1%2Fa"},
        // Blanks, a plus, a percent sign and UTF-8 of a name are all the link's own.
        {kPrefix, "magnet:?dn=疯狂 Max+1%",
         "https://yunbo.example.com/playm3u8/?url=magnet%3A%3Fdn%3D%E7%96%AF%E7%8B%82%20Max%2B1%25"},
        {kPrefix, "", kPrefix},
        // Without a prefix the magnet link goes to its own handler as it is.
        {"", "magnet:?xt=urn:btih:ab12&dn=x", "magnet:?xt=urn:btih:ab12&dn=x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.magnet);
        EXPECT_EQ(cloudPlayAddress(c.prefix, c.magnet), c.address);
    }
}

} // namespace
} // namespace pianta
