#pragma once
// Text encodings: page bodies decoded to UTF-8, and the GBK (GB18030) text of config.ini.

#include <optional>
#include <string>
#include <string_view>

namespace pianta {

// The charset named by a Content-Type header value ("text/html; charset=GBK" gives "GBK"), or "".
std::string charsetFromContentType(std::string_view contentType);

// The charset a page declares in a <meta> tag near its start (either <meta charset=...> or
// <meta http-equiv="Content-Type" content="...; charset=...">), or "".
std::string charsetFromMeta(std::string_view body);

// body converted from the named charset to UTF-8, any charset the converter knows (a developer's
// choice, e.g. pianta-parse --charset); ill-formed input becomes U+FFFD. GB2312 and GBK are read as
// GB18030, their superset. Bounded as page decoding is: at most three bytes of text per byte of body,
// and past a million bytes the charset cannot read, the rest is one U+FFFD. nullopt when the charset
// is unknown.
std::optional<std::string> convertToUtf8(std::string_view body, std::string_view charset);

// Decodes a page body to UTF-8: the charset of the Content-Type header, else that of the page's
// meta tag, else UTF-8 when the bytes are valid UTF-8, else GB18030. Only the charsets a Chinese
// listing site uses are read (UTF-8, GB18030 and its subsets, Big5, the single-byte Latin sets); any
// other declared charset, known or not, falls through to the next rule. The result is always
// well-formed UTF-8, at most three bytes per byte of body.
std::string decodePageBody(std::string_view body, std::string_view contentType = {});
// The same, taking the body: a body that is well-formed UTF-8 already becomes the text without a copy,
// so that a page at the body cap is not held twice.
std::string decodeOwnedPageBody(std::string body, std::string_view contentType = {});

// UTF-8 text to GB18030 bytes and back (config.ini). Characters GB18030 cannot hold do not occur
// (it covers all of Unicode); ill-formed input becomes U+FFFD / "?".
std::string utf8ToGb18030(std::string_view utf8);
std::string gb18030ToUtf8(std::string_view gb);

} // namespace pianta
