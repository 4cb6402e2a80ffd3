#pragma once
// Small text helpers the demo site's pages share: HTML escaping, percent forms, ASCII case folding,
// times, sizes and GBK output.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pianta::demo {

// Line end of every page the site serves; the normal row pattern needs a literal CR LF.
inline constexpr std::string_view kCrLf = "\r\n";

// &, <, > and " as entities.
std::string EscapeHtml(std::string_view text);

// Every byte as "%" and two upper-case hexadecimal digits (the form the program sends keywords in).
std::string PercentEncodeAll(std::string_view bytes);

// RFC 3986 form for a URI component: unreserved characters stay, every other byte is "%XX".
std::string PercentEncodeComponent(std::string_view bytes);

// ASCII letters lowered; every other byte (UTF-8 sequences included) unchanged.
std::string FoldAscii(std::string_view text);

// Minutes since 1970-01-01 00:00 UTC as "YYYY-MM-DD HH:MM".
std::string FormatMinute(std::int64_t minutesSinceEpoch);
// The date part alone as eight digits, "YYYYMMDD".
std::string FormatDateDigits(std::int64_t minutesSinceEpoch);

// A size in MiB as the site prints it: "980MB" below one GiB, "2.63GB" from there on.
std::string FormatSize(std::int64_t megabytes);

// A page number from a query value: the decimal value, or fallback when the text is not a positive
// number that fits.
int ParsePageNumber(std::string_view text, int fallback);

// UTF-8 to GBK. The strict form gives nullopt when a character has no GBK code; the page form writes
// "?" for such a character (pages may echo a user's keyword, which can hold anything).
std::optional<std::string> ToGbkStrict(std::string_view utf8);
std::string ToGbkPage(std::string_view utf8);

// 64-bit mixing function (splitmix64 finaliser): the catalogue's only source of variety.
std::uint64_t Mix64(std::uint64_t value);

} // namespace pianta::demo
