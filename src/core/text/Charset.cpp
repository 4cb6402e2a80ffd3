#include "core/text/Charset.h"

#include "core/text/CharsetConversion.h"
#include "core/text/PageCharsets.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace pianta {
namespace {

// How far into a page a <meta> charset declaration is looked for.
constexpr std::size_t kMetaSearchBytes = 4096;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
}

// The charset token after "charset" (and an "=", optional blanks and quotes) at position at.
std::string TokenAfterCharset(std::string_view text, std::size_t at) {
    at += 7; // "charset"
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    if (at >= text.size() || text[at] != '=') return {};
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '"' || text[at] == '\''))
        ++at;
    std::size_t end = at;
    while (end < text.size() && IsTokenChar(text[end]))
        ++end;
    return std::string(text.substr(at, end - at));
}

constexpr std::string_view kUtf8 = "UTF-8";
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD"; // U+FFFD
// What a character GB18030 cannot hold becomes; none occurs, as it holds all of Unicode.
constexpr std::string_view kReplacementGb = "?";

// The converter's name for a charset named by a developer: the page charsets by their labels, any
// other name as the converter knows it.
std::string ConverterName(std::string_view charset) {
    if (const auto name = pageCharsetNamed(charset)) return std::string(*name);
    return std::string(charset);
}

// text as well-formed UTF-8, copied only where it has to be.
std::string WellFormed(std::string text) {
    return isValidUtf8(text) ? std::move(text) : repairUtf8(text);
}

std::optional<std::string> ToUtf8(std::string_view body, const std::string& converterName,
                                  BadInput badInput) {
    if (converterName == kUtf8) return isValidUtf8(body) ? std::string(body) : repairUtf8(body);
    auto converted = convertCharset(body, converterName, std::string(kUtf8), kReplacementUtf8, badInput);
    if (converted && !isValidUtf8(*converted)) *converted = repairConvertedUtf8(*converted);
    return converted;
}

} // namespace

std::string charsetFromContentType(std::string_view contentType) {
    const std::string lower = Lower(contentType);
    const std::size_t at = lower.find("charset");
    return at == std::string::npos ? std::string() : TokenAfterCharset(contentType, at);
}

std::string charsetFromMeta(std::string_view body) {
    const std::string head = Lower(body.substr(0, kMetaSearchBytes));
    for (std::size_t meta = head.find("<meta"); meta != std::string::npos;
         meta = head.find("<meta", meta + 5)) {
        const std::size_t end = head.find('>', meta);
        const std::string_view tag =
            std::string_view(head).substr(meta, end == std::string::npos ? end : end - meta);
        const std::size_t at = tag.find("charset");
        if (at == std::string_view::npos) continue;
        std::string token = TokenAfterCharset(body.substr(meta, tag.size()), at);
        if (!token.empty()) return token;
    }
    return {};
}

std::optional<std::string> convertToUtf8(std::string_view body, std::string_view charset) {
    if (charset.empty()) return std::nullopt;
    return ToUtf8(body, ConverterName(charset), BadInput::ReplaceFewThenStop);
}

namespace {

// The converter's name for the charset decodePageBody reads body in. A declaration of anything but a
// page charset counts as none, and the next rule decides.
std::string PageCharset(std::string_view body, std::string_view contentType) {
    for (const std::string& declared : {charsetFromContentType(contentType), charsetFromMeta(body)})
        if (const auto name = pageCharsetNamed(declared)) return std::string(*name);
    return std::string(isValidUtf8(body) ? kUtf8 : "GB18030");
}

// body converted from a page charset; readable as far as it is UTF-8 should the converter fail after
// all (no file descriptors left).
std::string ConvertPage(std::string_view body, const std::string& charset) {
    if (auto text = ToUtf8(body, charset, BadInput::ReplaceFewThenStop)) return std::move(*text);
    return repairUtf8(body);
}

} // namespace

std::string decodePageBody(std::string_view body, std::string_view contentType) {
    return ConvertPage(body, PageCharset(body, contentType));
}

std::string decodeOwnedPageBody(std::string body, std::string_view contentType) {
    const std::string charset = PageCharset(body, contentType);
    if (charset == kUtf8) return WellFormed(std::move(body));
    return ConvertPage(body, charset);
}

std::string utf8ToGb18030(std::string_view utf8) {
    const bool valid = isValidUtf8(utf8);
    const std::string repaired = valid ? std::string() : repairUtf8(utf8);
    return convertCharset(valid ? utf8 : std::string_view(repaired), std::string(kUtf8), "GB18030",
                          kReplacementGb, BadInput::ReplaceEach)
        .value_or(std::string());
}

std::string gb18030ToUtf8(std::string_view gb) {
    // The converter can fail to open (module missing, no file descriptors left); keep the text
    // readable as far as it is UTF-8 rather than fail.
    if (auto text = ToUtf8(gb, "GB18030", BadInput::ReplaceEach)) return std::move(*text);
    return repairUtf8(gb);
}

} // namespace pianta
