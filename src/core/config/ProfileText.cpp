#include "core/config/ProfileText.h"

#include "core/text/Charset.h"
#include "core/text/Utf8.h"

#include <cctype>
#include <vector>

namespace pianta {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
// The line end of a file that has none yet: what Windows writes.
constexpr std::string_view kDefaultLineEnd = "\r\n";

using Encoding = ProfileEncoding;

// The part of a file after its BOM, and how that part is encoded.
struct Body {
    std::string_view bom;
    std::string_view text;
    Encoding encoding;
};

std::optional<Body> SplitBody(std::string_view file, Encoding withoutBom) {
    if (isUtf16Profile(file)) return std::nullopt;
    if (file.starts_with(kUtf8Bom)) return Body{kUtf8Bom, file.substr(kUtf8Bom.size()), Encoding::Utf8};
    return Body{{}, file, withoutBom};
}

std::string Encode(std::string_view utf8, Encoding encoding) {
    if (encoding == Encoding::Gbk) return utf8ToGb18030(utf8);
    return isValidUtf8(utf8) ? std::string(utf8) : repairUtf8(utf8);
}

std::string Decode(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Gbk) return gb18030ToUtf8(bytes);
    return isValidUtf8(bytes) ? std::string(bytes) : repairUtf8(bytes);
}

bool InRange(int byte, int low, int high) {
    return byte >= low && byte <= high;
}

// The length of the character at text[at]. In GB18030 the trail bytes of a two-byte character
// (0x40-0x7E, 0x80-0xFE) include "[", "]" and the ASCII letters, so delimiters and case are only
// looked at on character boundaries. An ill-formed lead byte counts as a character of its own.
// The delimiters of the format ("=", ";", quotes, blanks, line ends) are below 0x30 and never occur
// inside a character in either encoding.
std::size_t CharLength(std::string_view text, std::size_t at, Encoding encoding) {
    const auto byteAt = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : -1;
    };
    if (encoding == Encoding::Utf8 || !InRange(byteAt(0), 0x81, 0xFE)) return 1;
    const int second = byteAt(1);
    if (InRange(second, 0x40, 0x7E) || InRange(second, 0x80, 0xFE)) return 2;
    if (InRange(second, 0x30, 0x39) && InRange(byteAt(2), 0x81, 0xFE) && InRange(byteAt(3), 0x30, 0x39))
        return 4;
    return 1;
}

// Names compare without regard to ASCII case, character by character in the file's encoding.
bool NamesEqual(std::string_view a, std::string_view b, Encoding encoding) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t lengthA = CharLength(a, i, encoding);
        const std::size_t lengthB = CharLength(b, j, encoding);
        if (lengthA != lengthB) return false;
        if (lengthA == 1) {
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[j])))
                return false;
        } else if (a.substr(i, lengthA) != b.substr(j, lengthB)) {
            return false;
        }
        i += lengthA;
        j += lengthB;
    }
    return i == a.size() && j == b.size();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One line of the body: its content [begin, end) and its line end [end, next).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;

    bool HasLineEnd() const { return next > end; }
};

Line LineAt(std::string_view text, std::size_t begin) {
    const std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) return {begin, text.size(), text.size()};
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    return {begin, end, end + (crlf ? 2 : 1)};
}

std::string_view FirstLineEnd(std::string_view text) {
    const Line first = LineAt(text, 0);
    return first.HasLineEnd() ? text.substr(first.end, first.next - first.end) : kDefaultLineEnd;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

ParsedLine ParseLine(std::string_view content, Encoding encoding) {
    content = Trim(content);
    if (content.empty() || content.front() == ';') return {};
    if (content.front() == '[') {
        std::size_t close = std::string_view::npos;
        for (std::size_t at = 0; at < content.size(); at += CharLength(content, at, encoding))
            if (content[at] == ']') close = at;
        // "[" without a closing bracket is no section header but an ordinary line (a key when it has "=").
        if (close != std::string_view::npos)
            return {LineKind::Section, Trim(content.substr(1, close - 1)), {}};
    }
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return {};
    return {LineKind::Key, Trim(content.substr(0, equals)), Trim(content.substr(equals + 1))};
}

// Where a key is in the body, or where it would go.
struct Location {
    bool sectionFound = false;
    Line anchor;               // the section's last key line, or its header: a new key goes after it
    std::optional<Line> key;   // the key's line, when the key exists
    std::string_view rawValue; // its value, blanks trimmed, quotes kept
};

// section and key are in the body's encoding.
Location Locate(std::string_view text, std::string_view section, std::string_view key, Encoding encoding) {
    Location found;
    bool inSection = false;
    for (std::size_t at = 0; at < text.size();) {
        const Line line = LineAt(text, at);
        at = line.next;
        const ParsedLine parsed = ParseLine(text.substr(line.begin, line.end - line.begin), encoding);
        if (parsed.kind == LineKind::Section) {
            if (inSection) break; // only the first section of that name counts
            if (NamesEqual(parsed.name, section, encoding)) {
                inSection = found.sectionFound = true;
                found.anchor = line;
            }
        } else if (inSection && parsed.kind == LineKind::Key) {
            found.anchor = line;
            if (NamesEqual(parsed.name, key, encoding)) {
                found.key = line;
                found.rawValue = parsed.value;
                break;
            }
        }
    }
    return found;
}

// A known section name in both encodings, for telling a file's encoding by its headers.
struct SectionForms {
    std::string_view utf8;
    std::string gbk;
};

bool isHeaderOf(const ParsedLine& line, std::string_view name, Encoding encoding) {
    return line.kind == LineKind::Section && NamesEqual(line.name, name, encoding);
}

// Windows drops a matching pair of quotes around a value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool BreaksLines(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

} // namespace

ProfileEncoding profileEncodingOf(std::string_view fileBytes,
                                  std::span<const std::string_view> knownSections) {
    if (fileBytes.starts_with(kUtf8Bom)) return Encoding::Utf8;
    if (!isValidUtf8(fileBytes)) return Encoding::Gbk;
    std::vector<SectionForms> names;
    for (const std::string_view name : knownSections) {
        std::string gbk = utf8ToGb18030(name);
        if (gbk != name) names.push_back({name, std::move(gbk)});
    }
    bool foundInUtf8 = false;
    for (std::size_t at = 0; at < fileBytes.size() && !names.empty();) {
        const Line line = LineAt(fileBytes, at);
        at = line.next;
        const std::string_view content = fileBytes.substr(line.begin, line.end - line.begin);
        const ParsedLine asGbk = ParseLine(content, Encoding::Gbk);
        const ParsedLine asUtf8 = ParseLine(content, Encoding::Utf8);
        for (const SectionForms& name : names) {
            if (isHeaderOf(asGbk, name.gbk, Encoding::Gbk)) return Encoding::Gbk;
            foundInUtf8 = foundInUtf8 || isHeaderOf(asUtf8, name.utf8, Encoding::Utf8);
        }
    }
    return foundInUtf8 ? Encoding::Utf8 : Encoding::Gbk;
}

std::string readProfileValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
    return readProfileValue(fileBytes, section, key, defaultValue, Encoding::Gbk);
}

std::string readProfileValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                             std::string_view defaultValue, ProfileEncoding withoutBom) {
    const auto body = SplitBody(fileBytes, withoutBom);
    if (!body) return std::string(defaultValue);
    const Location found =
        Locate(body->text, Encode(section, body->encoding), Encode(key, body->encoding), body->encoding);
    if (!found.key) return std::string(defaultValue);
    return Decode(Unquote(found.rawValue), body->encoding);
}

std::optional<std::string> withProfileValue(std::string_view fileBytes, std::string_view section,
                                            std::string_view key, std::string_view value) {
    return withProfileValue(fileBytes, section, key, value, Encoding::Gbk);
}

std::optional<std::string> withProfileValue(std::string_view fileBytes, std::string_view section,
                                            std::string_view key, std::string_view value,
                                            ProfileEncoding withoutBom) {
    if (section.empty() || key.empty() || key.find('=') != key.npos || BreaksLines(section) ||
        BreaksLines(key) || BreaksLines(value))
        return std::nullopt;
    const auto body = SplitBody(fileBytes, withoutBom);
    if (!body) return std::nullopt;
    const std::string_view text = body->text;
    const std::string encodedSection = Encode(section, body->encoding);
    const std::string encodedKey = Encode(key, body->encoding);
    const std::string keyLine = encodedKey + "=" + Encode(value, body->encoding);
    const std::string_view lineEnd = FirstLineEnd(text);
    const Location found = Locate(text, encodedSection, encodedKey, body->encoding);

    std::string out(body->bom);
    out.reserve(fileBytes.size() + keyLine.size() + encodedSection.size() + 8);
    if (found.key) {
        out.append(text.substr(0, found.key->begin));
        out.append(keyLine);
        out.append(text.substr(found.key->end));
    } else if (found.sectionFound) {
        out.append(text.substr(0, found.anchor.next));
        if (!found.anchor.HasLineEnd()) out.append(lineEnd);
        out.append(keyLine);
        out.append(lineEnd);
        out.append(text.substr(found.anchor.next));
    } else {
        out.append(text);
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') out.append(lineEnd);
        out.append("[").append(encodedSection).append("]").append(lineEnd);
        out.append(keyLine);
        out.append(lineEnd);
    }
    return out;
}

bool isUtf16Profile(std::string_view fileBytes) {
    return fileBytes.starts_with(kUtf16LeBom) || fileBytes.starts_with(kUtf16BeBom);
}

std::optional<std::string> profileValueAsRead(std::string_view value) {
    if (BreaksLines(value)) return std::nullopt;
    return std::string(Unquote(Trim(value)));
}

} // namespace pianta
