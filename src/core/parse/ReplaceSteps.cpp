#include "core/parse/ReplaceSteps.h"

#include "core/parse/CaselessFind.h"

#include <algorithm>

namespace pianta {
namespace {

// Writes text with every occurrence replaced into out; false (out untouched) when there is none.
bool ReplaceInto(std::string_view text, std::string_view find, std::string_view replacement,
                 std::size_t anchor, std::string& out) {
    if (find.empty() || text.size() < find.size()) return false;
    CaselessFinder finder(text, find, anchor);
    std::size_t at = finder.next(0);
    if (at == std::string_view::npos) return false;
    out.clear();
    out.reserve(text.size());
    std::size_t from = 0;
    while (at != std::string_view::npos) {
        out.append(text.substr(from, at - from)).append(replacement);
        from = at + find.size();
        at = finder.next(from);
    }
    out.append(text.substr(from));
    return true;
}

} // namespace

std::string replaceAllIgnoringCase(std::string_view text, std::string_view find,
                                   std::string_view replacement) {
    std::string out;
    return ReplaceInto(text, find, replacement, caseless::rarestByteIndex(find), out) ? out
                                                                                      : std::string(text);
}

namespace {

// Pages are cleaned a piece at a time so that all the steps run while the piece is in the cache: a
// list page of thousands of rows is megabytes, and a dozen passes over all of it cost more than the
// matching that follows.
constexpr std::size_t kPieceBytes = 64 * 1024;

void ApplyAll(std::string& text, std::span<const ReplaceStep> steps, std::string& scratch) {
    for (const ReplaceStep& step : steps)
        if (ReplaceInto(text, step.find, step.replacement, step.anchor, scratch)) text.swap(scratch);
}

bool HasLineFeed(std::span<const ReplaceStep> steps) {
    return std::any_of(steps.begin(), steps.end(), [](const ReplaceStep& step) {
        return step.find.find('\n') != std::string_view::npos ||
               step.replacement.find('\n') != std::string_view::npos;
    });
}

} // namespace

void applyStepsInPlace(std::string& text, std::span<const ReplaceStep> steps, std::string& scratch) {
    ApplyAll(text, steps, scratch);
}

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
