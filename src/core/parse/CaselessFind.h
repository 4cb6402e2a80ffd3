#pragma once
// Finding a text inside another, ASCII letters compared without regard to case and every other byte
// exactly (so UTF-8 stays intact). Used by the replace steps and by the row scanner of the list parsers.

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pianta {

namespace caseless {

constexpr unsigned char foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
constexpr unsigned char upperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// Finds the next position of one byte value, remembering the last answer so that a rare byte is not
// searched for again on every step of a scan.
class ByteCursor {
public:
    ByteCursor(std::string_view text, std::size_t last, unsigned char value) : text_(text), last_(last), value_(value) {}
    // Callers ask with a from that never decreases.
    std::size_t nextFrom(std::size_t from) {
        if (scanned_ && scannedFrom_ <= from && (known_ == std::string_view::npos || known_ >= from)) return known_;
        scanned_ = true;
        scannedFrom_ = from;
        const void* hit = from < last_ ? std::memchr(text_.data() + from, value_, last_ - from) : nullptr;
        known_ = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : std::string_view::npos;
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

} // namespace caseless

// Finds every occurrence of a non-empty search text from left to right. Successive calls must ask
// with a from that never decreases; the scan is then linear in the text however often it is asked.
class CaselessFinder {
public:
    CaselessFinder(std::string_view text, std::string_view find)
        : text_(text), find_(find), last_(text.size() < find.size() ? 0 : text.size() - find.size() + 1),
          lower_(text, last_, first()), upper_(text, last_, caseless::upperAscii(first())),
          twoCases_(caseless::upperAscii(first()) != first()) {}

    // Position of the next occurrence at or after from, or npos.
    std::size_t next(std::size_t from) {
        // The last answer holds for every from up to it: there is no occurrence in between.
        if (answered_ && answeredFrom_ <= from && (answer_ == std::string_view::npos || answer_ >= from)) return answer_;
        answered_ = true;
        answeredFrom_ = from;
        answer_ = search(from);
        return answer_;
    }

private:
    std::size_t search(std::size_t from) {
        while (from < last_) {
            std::size_t at = lower_.nextFrom(from);
            if (twoCases_) at = std::min(at, upper_.nextFrom(from));
            if (at == std::string_view::npos) return at;
            if (matchesAt(at)) return at;
            from = at + 1;
        }
        return std::string_view::npos;
    }
    unsigned char first() const { return caseless::foldAscii(static_cast<unsigned char>(find_[0])); }
    bool matchesAt(std::size_t at) const {
        for (std::size_t k = 1; k < find_.size(); ++k)
            if (caseless::foldAscii(static_cast<unsigned char>(text_[at + k])) !=
                caseless::foldAscii(static_cast<unsigned char>(find_[k])))
                return false;
        return true;
    }

    std::string_view text_;
    std::string_view find_;
    std::size_t last_;
    caseless::ByteCursor lower_;
    caseless::ByteCursor upper_;
    bool twoCases_;
    bool answered_ = false;
    std::size_t answeredFrom_ = 0;
    std::size_t answer_ = std::string_view::npos;
};

// True when text holds find (ASCII letters without regard to case). An empty find is always held.
inline bool containsIgnoringCase(std::string_view text, std::string_view find) {
    return find.empty() || CaselessFinder(text, find).next(0) != std::string_view::npos;
}

} // namespace pianta
