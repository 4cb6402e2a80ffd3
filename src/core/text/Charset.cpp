#include "core/text/Charset.h"

#include "core/text/Utf8.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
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

// Room for the converted text. Converting to UTF-8, a byte grows to at most three (an invalid byte
// becomes U+FFFD; a two-byte GBK character becomes three bytes). Reserving that much up front means
// the text is never copied as it grows; what is not written is never touched, so it takes address
// space but no memory.
constexpr std::size_t kMaxGrowth = 3;

// GB18030 bytes whose fate needs no converter: ASCII stands for itself, and some bytes can only be an
// error where a character should start (iconv stops there, and the byte is replaced).
bool IsAsciiByte(unsigned char b) { return b < 0x80; }
bool IsGbLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
// A byte that may follow a lead byte: the second byte of a two-byte character, or a digit that opens
// a four-byte one.
bool IsGbSecondByte(unsigned char b) { return (b >= 0x30 && b <= 0x39) || (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }
bool IsCertainGbError(std::string_view input, std::size_t at) {
    const auto b = static_cast<unsigned char>(input[at]);
    if (b == 0x80 || b == 0xFF) return true;
    return IsGbLeadByte(b) &&
           (at + 1 == input.size() || !IsGbSecondByte(static_cast<unsigned char>(input[at + 1])));
}

void AppendRepeated(std::string& out, std::string_view text, std::size_t times) {
    const std::size_t at = out.size();
    out.resize(at + text.size() * times);
    for (std::size_t i = 0; i < times; ++i) std::memcpy(out.data() + at + i * text.size(), text.data(), text.size());
}

// Converts with iconv, turning every byte that cannot be converted into replacement. From GB18030,
// runs of ASCII and of bytes that are certain errors are written without the converter, each byte as
// the converter would have it: a page of invalid bytes does not cost a converter call per byte.
std::string Convert(iconv_t cd, std::string_view input, std::string_view replacement, bool fromGb18030) {
    std::string out;
    out.reserve(input.size() * kMaxGrowth + 16);
    char buffer[16384];
    std::size_t at = 0;
    while (at < input.size()) {
        if (fromGb18030) {
            const std::size_t start = at;
            while (at < input.size() && IsAsciiByte(static_cast<unsigned char>(input[at]))) ++at;
            out.append(input.substr(start, at - start));
            std::size_t errors = 0;
            while (at + errors < input.size() && IsCertainGbError(input, at + errors)) ++errors;
            if (errors > 0) {
                AppendRepeated(out, replacement, errors);
                at += errors;
                continue;
            }
            if (at == input.size()) break;
        }
        auto* in = const_cast<char*>(input.data() + at);
        std::size_t inLeft = input.size() - at;
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        at = input.size() - inLeft;
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ (a byte that is not part of a valid sequence) or EINVAL (a sequence cut off at the
        // end): replace one byte and go on.
        out.append(replacement);
        ++at;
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
    std::string out = Convert(cd, input, replacement, from == "GB18030" && std::string_view(to) == "UTF-8");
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

namespace {

// The charset decodePageBody converts body from; "" when it is taken as UTF-8. Declared charsets that
// iconv does not know fall through to the next rule.
std::string PageCharset(std::string_view body, std::string_view contentType) {
    for (const std::string& declared : {charsetFromContentType(contentType), charsetFromMeta(body)}) {
        if (declared.empty()) continue;
        const std::string name = IconvName(declared);
        if (IsUtf8Name(name)) return {};
        iconv_t cd = iconv_open("UTF-8", name.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) continue;
        iconv_close(cd);
        return name;
    }
    return isValidUtf8(body) ? std::string() : std::string("GB18030");
}

// body converted from a charset iconv knows; readable as far as it is UTF-8 should iconv fail after all
// (no file descriptors left).
std::string ConvertPage(std::string_view body, const std::string& charset) {
    if (auto text = convertToUtf8(body, charset)) return std::move(*text);
    return repairUtf8(body);
}

} // namespace

std::string decodePageBody(std::string_view body, std::string_view contentType) {
    const std::string charset = PageCharset(body, contentType);
    if (charset.empty()) return isValidUtf8(body) ? std::string(body) : repairUtf8(body);
    return ConvertPage(body, charset);
}

std::string decodeOwnedPageBody(std::string body, std::string_view contentType) {
    const std::string charset = PageCharset(body, contentType);
    if (charset.empty()) return isValidUtf8(body) ? std::move(body) : repairUtf8(body);
    return ConvertPage(body, charset);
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
