#pragma once
// Ordered replace-all steps: each step replaces every occurrence of its search text, left to right and
// without overlaps, comparing ASCII letters without regard to case. A later step sees the output of
// the earlier ones.

#include "core/parse/CaselessFind.h"

#include <span>
#include <string>
#include <string_view>

namespace pianta {

struct ReplaceStep {
    constexpr ReplaceStep(std::string_view find, std::string_view replacement)
        : find(find), replacement(replacement), anchor(caseless::rarestByteIndex(find)) {}

    std::string_view find;
    std::string_view replacement;
    std::size_t anchor; // where a search for find starts looking, worked out once with the table
};

// Replaces every occurrence of find in text (ASCII letters compared without regard to case; other
// bytes exactly, which keeps UTF-8 intact). An empty find leaves text as it is.
std::string replaceAllIgnoringCase(std::string_view text, std::string_view find,
                                   std::string_view replacement);

// Applies steps in order.
std::string applySteps(std::string text, std::span<const ReplaceStep> steps);

// Applies steps in order to text where it is. scratch is working room that a caller cleaning many
// small texts keeps from one call to the next, so that no call allocates once it has grown.
void applyStepsInPlace(std::string& text, std::span<const ReplaceStep> steps, std::string& scratch);

} // namespace pianta
