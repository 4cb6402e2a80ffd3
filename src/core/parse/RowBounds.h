#pragma once
// Where the rows of a list page lie, found by one linear scan before any pattern runs: the list
// parsers match each row on its own, so that no match can reach from one release into the next and a
// row that costs the matcher too much loses that row alone.

#include "core/parse/CaselessFind.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace pianta {

// The tags that open and close a row, found without regard to ASCII case. Both start with "<", their
// only "<", so that the scan looks at each "<" of the page once and two tags never overlap.
struct RowTokens {
    std::string_view open;
    std::string_view close;
};

struct RowSpan {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the row's last byte
    bool cut = false;    // the row ran on past the longest row read, and ends there
};

// The rows of a page in page order. A row runs from an opening tag to just past the first closing tag
// after it, or to the next opening tag or the end of the page where one of these comes first; a row
// longer than maxBytes is cut there. Text outside every row is never looked at again.
class RowScanner {
  public:
    RowScanner(std::string_view page, RowTokens tokens, std::size_t maxBytes)
        : page_(page), tokens_(tokens), maxBytes_(maxBytes), nextOpen_(findOpen(0)) {}

    // The next row, false after the last.
    bool next(RowSpan& row) {
        if (nextOpen_ == std::string_view::npos) return false;
        const std::size_t begin = nextOpen_;
        std::size_t close = std::string_view::npos;
        nextOpen_ = std::string_view::npos;
        for (std::size_t at = nextTag(begin + 1); at != std::string_view::npos; at = nextTag(at + 1)) {
            if (holdsAt(at, tokens_.open)) {
                nextOpen_ = at;
                break;
            }
            if (close == std::string_view::npos && holdsAt(at, tokens_.close)) close = at;
        }
        std::size_t end = close == std::string_view::npos ? page_.size() : close + tokens_.close.size();
        if (nextOpen_ != std::string_view::npos) end = std::min(end, nextOpen_);
        row.begin = begin;
        row.cut = end - begin > maxBytes_;
        row.end = row.cut ? begin + maxBytes_ : end;
        return true;
    }

  private:
    std::size_t nextTag(std::size_t from) const {
        if (from >= page_.size()) return std::string_view::npos;
        const void* hit = std::memchr(page_.data() + from, '<', page_.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - page_.data())
                   : std::string_view::npos;
    }
    bool holdsAt(std::size_t at, std::string_view token) const {
        return caseless::startsWith(page_.substr(at), token);
    }
    std::size_t findOpen(std::size_t from) const {
        for (std::size_t at = nextTag(from); at != std::string_view::npos; at = nextTag(at + 1))
            if (holdsAt(at, tokens_.open)) return at;
        return std::string_view::npos;
    }

    std::string_view page_;
    RowTokens tokens_;
    std::size_t maxBytes_;
    std::size_t nextOpen_;
};

} // namespace pianta
