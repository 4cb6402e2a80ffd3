// convertCharset on the Windows code-page API.
//
// MultiByteToWideChar either converts a whole buffer or, asked to refuse invalid input, refuses the
// whole buffer; it cannot say which byte was wrong. So each code page is read through tables built
// once from it: what every single byte is, which bytes lead a two-byte character, and what every
// lead and trail byte pair is. A byte that is no character, and a lead byte whose trail is none, become
// the replacement one byte at a time, and the next byte starts afresh: the same text as the iconv
// build writes. GB18030's four-byte forms are asked of the system one at a time, where it has code page
// 54936; where it has not, GBK (936) stands in, and those forms are bytes it cannot read.

#include "core/text/CharsetConversion.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

namespace pianta {
namespace {

constexpr UINT kUtf8CodePage = CP_UTF8;
constexpr UINT kGb18030CodePage = 54936;
constexpr UINT kGbkCodePage = 936;
constexpr UINT kAsciiCodePage = 20127;
// Not the replacement character: marks a byte or byte pair that is no character. U+FFFF is a
// noncharacter no code page maps to.
constexpr char32_t kNoCharacter = 0xFFFF;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

struct NamedCodePage {
    const char* name; // as the converter names are written, compared without case
    UINT codePage;
};

// The charsets a page may use (see PageCharsets.cpp) and the names the program uses itself. Windows
// has no Big5-HKSCS, ISO-8859-10, -14 or -16: Big5 reads the first but for its additions; the others
// are unknown, and their pages are read as UTF-8 as far as they are.
constexpr NamedCodePage kCodePages[] = {
    {"UTF-8", kUtf8CodePage},
    {"GB18030", kGb18030CodePage},
    {"GBK", kGbkCodePage},
    {"CP936", kGbkCodePage},
    {"BIG5", 950},
    {"CP950", 950},
    {"BIG5-HKSCS", 950},
    {"ASCII", kAsciiCodePage},
    {"ISO-8859-1", 28591},
    {"ISO-8859-2", 28592},
    {"ISO-8859-3", 28593},
    {"ISO-8859-4", 28594},
    {"ISO-8859-9", 28599},
    {"ISO-8859-13", 28603},
    {"ISO-8859-15", 28605},
    {"CP1250", 1250},
    {"CP1252", 1252},
    {"CP1254", 1254},
    {"CP1257", 1257},
};

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The code page for a converter name; GB18030 is GBK on a system without it. Zero when unknown.
UINT CodePageNamed(std::string_view name) {
    const auto* found =
        std::find_if(std::begin(kCodePages), std::end(kCodePages),
                     [name](const NamedCodePage& entry) { return SameName(name, entry.name); });
    if (found == std::end(kCodePages)) return 0;
    if (found->codePage == kGb18030CodePage && !IsValidCodePage(kGb18030CodePage)) return kGbkCodePage;
    if (found->codePage != kUtf8CodePage && !IsValidCodePage(found->codePage)) return 0;
    return found->codePage;
}

// The code point of a UTF-16 conversion result of one character; kNoCharacter for anything else.
char32_t SingleCodePoint(const wchar_t* units, int count) {
    if (count == 1 && (units[0] < 0xD800 || units[0] > 0xDFFF)) return units[0];
    if (count == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF)
        return 0x10000 + ((char32_t(units[0]) - 0xD800) << 10) + (char32_t(units[1]) - 0xDC00);
    return kNoCharacter;
}

char32_t DecodeWithSystem(UINT codePage, const char* bytes, int count) {
    wchar_t units[4];
    const int written = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, count, units, 4);
    return SingleCodePoint(units, written);
}

// What each byte and byte pair of one code page reads as.
class CodePageTable {
  public:
    explicit CodePageTable(UINT codePage) : codePage_(codePage) {
        CPINFO info{};
        const bool doubleByte = GetCPInfo(codePage, &info) && info.MaxCharSize == 2;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            if (doubleByte && IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b))) {
                pairs_[b] = std::make_unique<std::array<char16_t, 256>>();
                for (int t = 0; t < 256; ++t) {
                    const char pair[2] = {byte, static_cast<char>(t)};
                    const char32_t c = DecodeWithSystem(codePage, pair, 2);
                    (*pairs_[b])[t] = c > 0xFFFF ? char16_t(kNoCharacter) : char16_t(c);
                }
                single_[b] = kNoCharacter;
            } else if ((codePage == kAsciiCodePage && b >= 0x80) || (IsGbCodePage(codePage) && b == 0x80)) {
                // GB18030 has no one-byte character 0x80, which code page 936 reads as the euro sign.
                single_[b] = kNoCharacter;
            } else {
                single_[b] = DecodeWithSystem(codePage, &byte, 1);
            }
        }
    }

    // The character at input[at] and how many bytes it takes; zero bytes when there is none there.
    std::pair<char32_t, std::size_t> read(std::string_view input, std::size_t at) const {
        const auto b = static_cast<unsigned char>(input[at]);
        if (!pairs_[b]) return {single_[b], single_[b] == kNoCharacter ? 0 : 1};
        if (at + 1 == input.size()) return {kNoCharacter, 0};
        const auto t = static_cast<unsigned char>(input[at + 1]);
        if (codePage_ == kGb18030CodePage && IsDigit(t)) return readFourBytes(input, at);
        const char16_t c = (*pairs_[b])[t];
        return {c, c == kNoCharacter ? 0 : 2};
    }

  private:
    static bool IsGbCodePage(UINT codePage) {
        return codePage == kGbkCodePage || codePage == kGb18030CodePage;
    }
    static bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
    static bool IsGbLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

    std::pair<char32_t, std::size_t> readFourBytes(std::string_view input, std::size_t at) const {
        if (at + 4 > input.size() || !IsGbLead(static_cast<unsigned char>(input[at + 2])) ||
            !IsDigit(static_cast<unsigned char>(input[at + 3])))
            return {kNoCharacter, 0};
        const char32_t c = DecodeWithSystem(codePage_, input.data() + at, 4);
        return {c, c == kNoCharacter ? 0 : 4};
    }

    UINT codePage_;
    std::array<char32_t, 256> single_{};
    std::array<std::unique_ptr<std::array<char16_t, 256>>, 256> pairs_{};
};

// Tables are built once per code page and kept: some 65,000 calls of the system for a two-byte page.
const CodePageTable& TableFor(UINT codePage) {
    static std::mutex guard;
    static std::map<UINT, std::unique_ptr<CodePageTable>> tables;
    const std::lock_guard lock(guard);
    auto& table = tables[codePage];
    if (!table) table = std::make_unique<CodePageTable>(codePage);
    return *table;
}

// A well-formed UTF-8 character at input[at] and its length; zero bytes when the bytes there are none.
std::pair<char32_t, std::size_t> ReadUtf8(std::string_view input, std::size_t at) {
    const auto b = static_cast<unsigned char>(input[at]);
    if (b < 0x80) return {b, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, c = b & 0x07, least = 0x10000;
    } else {
        return {kNoCharacter, 0};
    }
    if (at + length > input.size()) return {kNoCharacter, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(input[at + i]);
        if ((next & 0xC0) != 0x80) return {kNoCharacter, 0};
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > kMaxCodePoint || (c >= 0xD800 && c <= 0xDFFF)) return {kNoCharacter, 0};
    return {c, length};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// c written in codePage, or false when the code page has no such character (no best fit: a look-alike
// would change the text).
bool AppendEncoded(std::string& out, UINT codePage, char32_t c) {
    if (codePage == kUtf8CodePage) {
        AppendUtf8(out, c);
        return true;
    }
    wchar_t units[2];
    int count = 1;
    if (c >= 0x10000) {
        units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        count = 2;
    } else {
        units[0] = static_cast<wchar_t>(c);
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    // Code page 54936 takes neither flags nor the question whether a default was used; it holds all
    // of Unicode.
    const bool gb18030 = codePage == kGb18030CodePage;
    const int written = WideCharToMultiByte(codePage, gb18030 ? 0 : WC_NO_BEST_FIT_CHARS, units, count, bytes,
                                            sizeof bytes, nullptr, gb18030 ? nullptr : &usedDefault);
    if (written <= 0 || usedDefault) return false;
    out.append(bytes, static_cast<std::size_t>(written));
    return true;
}

class Converter {
  public:
    Converter(UINT from, UINT to, std::string_view input, std::string_view replacement, BadInput badInput)
        : to_(to), input_(input), replacement_(replacement), badInput_(badInput),
          limit_(ConversionBounds::maxOutput(input.size())),
          table_(from == kUtf8CodePage ? nullptr : &TableFor(from)) {
        out_.reserve(std::min(limit_, input.size() * 2 + ConversionBounds::kSlackBytes));
    }

    std::string run() {
        while (at_ < input_.size()) {
            const auto [c, length] = table_ ? table_->read(input_, at_) : ReadUtf8(input_, at_);
            const std::size_t before = out_.size();
            if (length == 0) {
                if (!replaceBytes(1)) break;
                continue;
            }
            if (!AppendEncoded(out_, to_, c)) {
                // A character the target has no code for: one replacement for all of it.
                out_.resize(before);
                if (!replaceBytes(length)) break;
                continue;
            }
            if (out_.size() + replacement_.size() > limit_) {
                out_.resize(before);
                stop();
                break;
            }
            at_ += length;
        }
        return std::move(out_);
    }

  private:
    // Ends the conversion here: the rest of the input becomes one replacement.
    void stop() { out_.append(replacement_); }

    // The next count bytes become one replacement; false when that ended the conversion.
    bool replaceBytes(std::size_t count) {
        if (out_.size() + 2 * replacement_.size() > limit_ ||
            (badInput_ == BadInput::ReplaceFewThenStop && replaced_ == kMaxReplacedBytes)) {
            stop();
            return false;
        }
        out_.append(replacement_);
        ++replaced_;
        at_ += count;
        return true;
    }

    UINT to_;
    std::string_view input_;
    std::string_view replacement_;
    BadInput badInput_;
    std::size_t limit_;
    const CodePageTable* table_;
    std::string out_;
    std::size_t at_ = 0;
    std::size_t replaced_ = 0;
};

} // namespace

std::optional<std::string> convertCharset(std::string_view input, const std::string& from,
                                          const std::string& to, std::string_view replacement,
                                          BadInput badInput) {
    const UINT fromPage = CodePageNamed(from);
    const UINT toPage = CodePageNamed(to);
    if (fromPage == 0 || toPage == 0) return std::nullopt;
    return Converter(fromPage, toPage, input, replacement, badInput).run();
}

} // namespace pianta
