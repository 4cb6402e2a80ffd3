#include "core/text/Charset.h"

#include "core/text/Utf8.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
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
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at >= text.size() || text[at] != '=') return {};
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '"' || text[at] == '\''))
        ++at;
    std::size_t end = at;
    while (end < text.size() && IsTokenChar(text[end])) ++end;
    return std::string(text.substr(at, end - at));
}

// The name iconv knows the charset by; the Chinese charsets all read as their superset GB18030.
std::string IconvName(std::string_view charset) {
    const std::string name = Lower(charset);
    if (name == "gb2312" || name == "gbk" || name == "gb18030" || name == "x-gbk" || name == "cp936" ||
        name == "euc-cn" || name == "csgb2312" || name == "x-euc-cn")
        return "GB18030";
    return name;
}

bool IsUtf8Name(std::string_view name) { return name == "utf-8" || name == "utf8"; }

// Converts with iconv, turning every byte that cannot be converted into replacement.
std::string Convert(iconv_t cd, std::string_view input, std::string_view replacement) {
    std::string out;
    out.reserve(input.size() + input.size() / 2);
    char buffer[16384];
    auto* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ (a byte that is not part of a valid sequence) or EINVAL (a sequence cut off at the
        // end): replace one byte and go on.
        out.append(replacement);
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return out;
}

std::optional<std::string> ConvertBetween(std::string_view input, const std::string& from, const char* to,
                                          std::string_view replacement) {
    iconv_t cd = iconv_open(to, from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out = Convert(cd, input, replacement);
    iconv_close(cd);
    return out;
}

} // namespace

std::string charsetFromContentType(std::string_view contentType) {
    const std::string lower = Lower(contentType);
    const std::size_t at = lower.find("charset");
    return at == std::string::npos ? std::string() : TokenAfterCharset(contentType, at);
}

std::string charsetFromMeta(std::string_view body) {
    const std::string head = Lower(body.substr(0, kMetaSearchBytes));
    for (std::size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
        const std::size_t end = head.find('>', meta);
        const std::string_view tag = std::string_view(head).substr(meta, end == std::string::npos ? end : end - meta);
        const std::size_t at = tag.find("charset");
        if (at == std::string_view::npos) continue;
        std::string token = TokenAfterCharset(body.substr(meta, tag.size()), at);
        if (!token.empty()) return token;
    }
    return {};
}

std::optional<std::string> convertToUtf8(std::string_view body, std::string_view charset) {
    const std::string name = IconvName(charset);
    if (name.empty()) return std::nullopt;
    if (IsUtf8Name(name)) return isValidUtf8(body) ? std::string(body) : repairUtf8(body);
    auto converted = ConvertBetween(body, name, "UTF-8", "\xEF\xBF\xBD");
    if (converted && !isValidUtf8(*converted)) *converted = repairUtf8(*converted);
    return converted;
}

std::string decodePageBody(std::string_view body, std::string_view contentType) {
    for (const std::string& declared : {charsetFromContentType(contentType), charsetFromMeta(body)}) {
        if (declared.empty()) continue;
        if (auto text = convertToUtf8(body, declared)) return std::move(*text);
    }
    if (isValidUtf8(body)) return std::string(body);
    return gb18030ToUtf8(body);
}

std::string utf8ToGb18030(std::string_view utf8) {
    const std::string valid = isValidUtf8(utf8) ? std::string(utf8) : repairUtf8(utf8);
    return ConvertBetween(valid, "UTF-8", "GB18030", "?").value_or(std::string());
}

std::string gb18030ToUtf8(std::string_view gb) {
    // iconv_open can fail (converter module missing, no file descriptors left); keep the text readable
    // as far as it is UTF-8 rather than fail.
    if (auto text = convertToUtf8(gb, "GB18030")) return std::move(*text);
    return repairUtf8(gb);
}

} // namespace pianta
