#pragma once
// The keyword-search address.

#include <string>
#include <string_view>

namespace pianta {

// Every byte as "%" and two hexadecimal digits, letters, digits and blanks included.
std::string percentEncode(std::string_view bytes);

// siteBaseUrl + "search.php?keyword=" + the percent-encoded UTF-8 keyword.
std::string searchAddress(std::string_view siteBaseUrl, std::string_view keywordUtf8);

} // namespace pianta
