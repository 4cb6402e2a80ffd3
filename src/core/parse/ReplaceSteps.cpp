#include "core/parse/ReplaceSteps.h"

#include <algorithm>
#include <cstring>

namespace pianta {
namespace {

constexpr unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Finds the next position of one byte value, remembering the last answer so that a rare byte is not
// searched for again on every step of the scan.
class ByteCursor {
public:
    ByteCursor(std::string_view text, std::size_t last, unsigned char value) : text_(text), last_(last), value_(value) {}
    // Callers ask with a from that never decreases.
    std::size_t NextFrom(std::size_t from) {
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

// Finds every occurrence of a non-empty search text, without overlaps, from left to right.
class CaselessFinder {
public:
    CaselessFinder(std::string_view text, std::string_view find)
        : text_(text), find_(find), last_(text.size() < find.size() ? 0 : text.size() - find.size() + 1),
          lower_(text, last_, FoldAscii(static_cast<unsigned char>(find[0]))),
          upper_(text, last_, UpperAscii(FoldAscii(static_cast<unsigned char>(find[0])))),
          twoCases_(UpperAscii(FoldAscii(static_cast<unsigned char>(find[0]))) !=
                    FoldAscii(static_cast<unsigned char>(find[0]))) {}

    // Position of the next occurrence at or after from, or npos.
    std::size_t Next(std::size_t from) {
        while (from < last_) {
            std::size_t at = lower_.NextFrom(from);
            if (twoCases_) at = std::min(at, upper_.NextFrom(from));
            if (at == std::string_view::npos) return at;
            if (MatchesAt(at)) return at;
            from = at + 1;
        }
        return std::string_view::npos;
    }

private:
    static constexpr unsigned char UpperAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }
    bool MatchesAt(std::size_t at) const {
        for (std::size_t k = 1; k < find_.size(); ++k)
            if (FoldAscii(static_cast<unsigned char>(text_[at + k])) != FoldAscii(static_cast<unsigned char>(find_[k])))
                return false;
        return true;
    }

    std::string_view text_;
    std::string_view find_;
    std::size_t last_;
    ByteCursor lower_;
    ByteCursor upper_;
    bool twoCases_;
};

// Writes text with every occurrence replaced into out; false (out untouched) when there is none.
bool ReplaceInto(std::string_view text, std::string_view find, std::string_view replacement, std::string& out) {
    if (find.empty()) return false;
    CaselessFinder finder(text, find);
    std::size_t at = finder.Next(0);
    if (at == std::string_view::npos) return false;
    out.clear();
    out.reserve(text.size());
    std::size_t from = 0;
    while (at != std::string_view::npos) {
        out.append(text.substr(from, at - from)).append(replacement);
        from = at + find.size();
        at = finder.Next(from);
    }
    out.append(text.substr(from));
    return true;
}

} // namespace

std::string replaceAllIgnoringCase(std::string_view text, std::string_view find, std::string_view replacement) {
    std::string out;
    return ReplaceInto(text, find, replacement, out) ? out : std::string(text);
}

namespace {

// Pages are cleaned a piece at a time so that all the steps run while the piece is in the cache: a
// list page of thousands of rows is megabytes, and a dozen passes over all of it cost more than the
// matching that follows.
constexpr std::size_t kPieceBytes = 64 * 1024;

void ApplyAll(std::string& text, std::span<const ReplaceStep> steps, std::string& scratch) {
    for (const ReplaceStep& step : steps)
        if (ReplaceInto(text, step.find, step.replacement, scratch)) text.swap(scratch);
}

bool HasLineFeed(std::span<const ReplaceStep> steps) {
    return std::any_of(steps.begin(), steps.end(), [](const ReplaceStep& step) {
        return step.find.find('\n') != std::string_view::npos || step.replacement.find('\n') != std::string_view::npos;
    });
}

} // namespace

std::string applySteps(std::string text, std::span<const ReplaceStep> steps) {
    std::string scratch;
    if (text.size() <= kPieceBytes || HasLineFeed(steps)) {
        ApplyAll(text, steps, scratch);
        return text;
    }
    // No step finds or writes a line feed, so no occurrence crosses one, before or after any step:
    // cleaning the text line by line gives the same result as cleaning it whole. Pieces end at a line feed.
    std::string out;
    out.reserve(text.size());
    std::string piece;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', std::min(from + kPieceBytes, text.size() - 1));
        end = end == std::string::npos ? text.size() : end + 1;
        piece.assign(text, from, end - from);
        ApplyAll(piece, steps, scratch);
        out += piece;
        from = end;
    }
    return out;
}

} // namespace pianta
