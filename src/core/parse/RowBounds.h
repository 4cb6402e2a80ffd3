#pragma once
// Where the rows of a list page lie, found by one linear scan before any pattern runs: the list
// parsers match each row on its own, so that no match can reach from one release into the next and a
// row that costs the matcher too much loses that row alone.

#include "core/parse/CaselessFind.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace pianta {

// The texts that open and close a row, found without regard to ASCII case. The opening text starts with
// its only "<", so that two openings never overlap.
struct RowTokens {
    std::string_view open;
    std::string_view close;
};

struct RowSpan {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the row's last byte
    bool cut = false;    // the row ran on past the longest row read, and ends there
};

// The rows of a page in page order. A row runs from an opening token to just past the first closing
// token after it, or to the next opening token or the end of the page where one of these comes
// first; a row longer than maxBytes is cut there. Text outside every row is never looked at again.
// The scan is linear in the page: each token is searched for once.
class RowScanner {
public:
    RowScanner(std::string_view page, RowTokens tokens, std::size_t maxBytes)
        : page_(page), tokens_(tokens), maxBytes_(maxBytes), opens_(page, tokens.open), closes_(page, tokens.close),
          nextOpen_(opens_.next(0)) {}

    // The next row, false after the last.
    bool next(RowSpan& row) {
        if (nextOpen_ == std::string_view::npos) return false;
        const std::size_t begin = nextOpen_;
        // An opening token never holds a second one, so the next row starts past this one's first byte.
        nextOpen_ = opens_.next(begin + 1);
        const std::size_t close = closes_.next(begin + tokens_.open.size());
        std::size_t end = close == std::string_view::npos ? page_.size() : close + tokens_.close.size();
        if (nextOpen_ != std::string_view::npos) end = std::min(end, nextOpen_);
        row.begin = begin;
        row.cut = end - begin > maxBytes_;
        row.end = row.cut ? begin + maxBytes_ : end;
        return true;
    }

private:
    std::string_view page_;
    RowTokens tokens_;
    std::size_t maxBytes_;
    CaselessFinder opens_;
    CaselessFinder closes_;
    std::size_t nextOpen_;
};

} // namespace pianta
