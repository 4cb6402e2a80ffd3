#pragma once
// What the program may hand to the system's handler of addresses or put on the clipboard as a link,
// and why anything else is refused.

#include <cstddef>
#include <string>
#include <string_view>

namespace pianta {

// The longest link handed on, in bytes. A magnet link is its 40-digit hash and a name (trackers are cut
// off): a few hundred bytes, a long name percent-encoded in UTF-8 under 2 KB; torrent and poster
// addresses are shorter. A page that gives more is not giving a link.
inline constexpr std::size_t kLongestLink = 4096;

enum class AddressRefusal {
    None,
    // CR, LF, NUL or another C0 control, DEL, a C1 control (U+0080 to U+009F, NEL and CSI among them)
    // or the line and paragraph separators U+2028, U+2029: pasted into a terminal, CR runs the line and
    // CSI starts a command of the terminal's own
    ControlCharacter,
    // U+202E and the other marks that change the direction text is shown in (U+061C, U+200E, U+200F,
    // U+202A to U+202E, U+2066 to U+2069): the link reads otherwise than it is
    DirectionMark,
    TooLong,       // longer than kLongestLink
    NotAnAddress,  // no scheme at all: a local path, a word
    ForeignScheme, // javascript:, file:, data: or any other scheme than http, https and magnet
};

// Only http, https and magnet addresses of at most kLongestLink bytes without control characters or
// direction marks pass. Anything else a page may carry (file:, javascript:, data:, a local path, a
// shell command, a link that shows reversed) is refused, and the verdict says why. Bytes that are not
// UTF-8 pass as they are: they never reach the clipboard or the system but as U+FFFD.
AddressRefusal addressRefusal(std::string_view address);
inline bool isOpenableAddress(std::string_view address) {
    return addressRefusal(address) == AddressRefusal::None;
}

// Why address is refused, as a clause for the user ("链接含有控制字符（回车、换行等）"); "" when it is not.
// A foreign scheme is named when it is a plain one ("不接受 javascript: 链接，只接受 http、https
// 和磁力链接").
std::string addressRefusalReason(std::string_view address);

// Whether text can be a cloud-play prefix a magnet link is appended to: an http or https address with
// a host ("https://play.example.com/?url="), without control characters.
bool isCloudPlayPrefix(std::string_view text);

// The address cloud play opens: the magnet link as the value of the prefix's last parameter, every
// byte but the letters, digits and "-._~" percent-encoded, so that its own "&dn=" and "&tr=" stay
// in it rather than become the service's parameters. Without a prefix: the bare magnet link.
std::string cloudPlayAddress(std::string_view prefix, std::string_view magnet);

} // namespace pianta
