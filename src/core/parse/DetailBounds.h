#pragma once
// A detail page's links as the program keeps them: bounded in bytes, so that a page cannot make one
// result, the session's memory of them or the cache of them large.

#include "core/parse/DetailLinks.h"

#include <cstddef>
#include <string_view>

namespace pianta {

// Each link cut to at most kLongestLink + 1 bytes: one over the bound is still refused as too long
// wherever it is used (the link check says so), and costs no more than that.
DetailLinks boundedDetailLinks(DetailLinks links);

// What a result costs to keep under its detail address, in bytes.
std::size_t detailResultBytes(std::string_view address, const DetailLinks& links);

} // namespace pianta
