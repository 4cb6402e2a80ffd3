#pragma once
// Well-formedness of UTF-8 text, as the matcher and the page decoder need it.

#include <string>
#include <string_view>

namespace pianta {

// True when text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

// text with every ill-formed sequence replaced by U+FFFD, one replacement per maximal bad subpart.
std::string repairUtf8(std::string_view text);

// text with every run of ill-formed bytes replaced by one U+FFFD: for what a converter wrote as UTF-8
// where UTF-8 has no such character (glibc writes code points past U+10FFFF read from UCS-4 in the old
// five- and six-byte forms). One replacement per bad byte would make such a character up to six times
// longer, past the bound a conversion keeps.
std::string repairConvertedUtf8(std::string_view text);

} // namespace pianta
