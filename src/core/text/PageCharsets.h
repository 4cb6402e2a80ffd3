#pragma once
// The charsets a page of a Chinese listing site is read in, by the labels a page may declare them with.

#include <optional>
#include <string_view>

namespace pianta {

// The converter's name for the charset a page declares with label ("gb2312", "Big5", "latin1",
// "UTF-8"; case and punctuation do not matter): "UTF-8", "GB18030" (for GB2312 and GBK as well, its
// subsets), a Big5 or a single-byte Latin charset. Nothing for any other label, known or not: such a
// page is read as if it declared nothing.
std::optional<std::string_view> pageCharsetNamed(std::string_view label);

} // namespace pianta
