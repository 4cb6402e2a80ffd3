#pragma once
// Finding a text inside another, ASCII letters compared without regard to case and every other byte
// exactly (so UTF-8 stays intact). Used by the replace steps and by the row scanner of the list parsers.

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pianta {

namespace caseless {

constexpr unsigned char foldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
constexpr unsigned char upperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

// Finds the next position of one byte value, remembering the last answer so that a rare byte is not
// searched for again on every step of a scan.
class ByteCursor {
  public:
    ByteCursor(std::string_view text, std::size_t last, unsigned char value)
        : text_(text), last_(last), value_(value) {}
    // Callers ask with a from that never decreases.
    std::size_t nextFrom(std::size_t from) {
        if (scanned_ && scannedFrom_ <= from && (known_ == std::string_view::npos || known_ >= from))
            return known_;
        scanned_ = true;
        scannedFrom_ = from;
        const void* hit = from < last_ ? std::memchr(text_.data() + from, value_, last_ - from) : nullptr;
        known_ = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data())
                     : std::string_view::npos;
        return known_;
    }

  private:
    std::string_view text_;
    std::size_t last_;
    unsigned char value_;
    bool scanned_ = false;
    std::size_t scannedFrom_ = 0;
    std::size_t known_ = std::string_view::npos;
};

// True when text begins with prefix (ASCII letters without regard to case).
constexpr bool startsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (foldAscii(static_cast<unsigned char>(text[k])) !=
            foldAscii(static_cast<unsigned char>(prefix[k])))
            return false;
    return true;
}

// How common a byte is in the site's pages (markup, release names, Chinese text), higher for more
// common ones. A search looks for the rarest byte of what it seeks, to stop at fewer places in vain.
struct ByteCommonness {
    unsigned char of[256] = {};
    constexpr ByteCommonness() {
        constexpr std::string_view kByCommonness = " .<>/\"=etaoinsrhldcumfpgwybvkxjqz0123456789";
        for (int c = 0x80; c < 0x100; ++c)
            of[c] = 20; // bytes of multi-byte characters
        for (std::size_t rank = 0; rank < kByCommonness.size(); ++rank) {
            const auto c = static_cast<unsigned char>(kByCommonness[rank]);
            of[c] = of[upperAscii(c)] = static_cast<unsigned char>(kByCommonness.size() - rank);
        }
        // Other punctuation and control bytes stay 0, the rarest.
    }
};
inline constexpr ByteCommonness kByteCommonness;

// The position in find of its rarest byte, which a search looks for first.
constexpr std::size_t rarestByteIndex(std::string_view find) {
    std::size_t rarest = 0;
    for (std::size_t k = 1; k < find.size(); ++k)
        if (kByteCommonness.of[static_cast<unsigned char>(find[k])] <
            kByteCommonness.of[static_cast<unsigned char>(find[rarest])])
            rarest = k;
    return rarest;
}

} // namespace caseless

// Finds every occurrence of a non-empty search text from left to right. Successive calls must ask
// with a from that never decreases.
class CaselessFinder {
  public:
    CaselessFinder(std::string_view text, std::string_view find)
        : CaselessFinder(text, find, caseless::rarestByteIndex(find)) {}
    // anchor: caseless::rarestByteIndex(find), worked out beforehand for a text sought many times.
    CaselessFinder(std::string_view text, std::string_view find, std::size_t anchor)
        : text_(text), find_(find), anchor_(anchor),
          last_(text.size() < find.size() ? 0 : text.size() - find.size() + 1 + anchor_),
          lower_(text, last_, anchorByte()), upper_(text, last_, caseless::upperAscii(anchorByte())),
          twoCases_(caseless::upperAscii(anchorByte()) != anchorByte()) {}

    // Position of the next occurrence at or after from, or npos.
    std::size_t next(std::size_t from) {
        // Candidates are found by the anchor byte, anchor_ bytes into the text sought.
        for (std::size_t at = from + anchor_; at < last_;) {
            std::size_t hit = lower_.nextFrom(at);
            if (twoCases_) hit = std::min(hit, upper_.nextFrom(at));
            if (hit == std::string_view::npos) return hit;
            if (matchesAt(hit - anchor_)) return hit - anchor_;
            at = hit + 1;
        }
        return std::string_view::npos;
    }

  private:
    unsigned char anchorByte() const {
        return caseless::foldAscii(static_cast<unsigned char>(find_[anchor_]));
    }
    bool matchesAt(std::size_t at) const { return caseless::startsWith(text_.substr(at), find_); }

    std::string_view text_;
    std::string_view find_;
    std::size_t anchor_; // the position in find of the byte the search looks for
    std::size_t last_;   // one past the last place the anchor byte can stand
    caseless::ByteCursor lower_;
    caseless::ByteCursor upper_;
    bool twoCases_;
};

// True when text holds find (ASCII letters without regard to case). An empty find is always held.
inline bool containsIgnoringCase(std::string_view text, std::string_view find) {
    // The text as written is found at once where it is there, as in every page of the site.
    if (find.empty()) return true;
    if (text.size() < find.size()) return false;
    return text.find(find) != std::string_view::npos ||
           CaselessFinder(text, find).next(0) != std::string_view::npos;
}

} // namespace pianta
