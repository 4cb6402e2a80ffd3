#pragma once
// What the program may hand to the system's handler of addresses or put on the clipboard as a link,
// and why anything else is refused.

#include <string>
#include <string_view>

namespace pianta {

enum class AddressRefusal {
    None,
    ControlCharacter, // CR, LF, NUL or another C0 control or DEL: pasted into a terminal, CR runs the line
    NotAnAddress,     // no scheme at all: a local path, a word
    ForeignScheme,    // javascript:, file:, data: or any other scheme than http, https and magnet
};

// Only http, https and magnet addresses without control characters pass. Anything else a page may
// carry (file:, javascript:, data:, a local path, a shell command) is refused, and the verdict says why.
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
