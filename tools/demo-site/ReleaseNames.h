#pragma once
// One release's name and the facts shown beside it, drawn from the word tables by a fixed formula.

#include <cstdint>
#include <string>
#include <string_view>

namespace pianta::demo {

struct ReleaseDraft {
    std::string name;          // plain text ("&" unescaped), as it appears in listings
    std::string title;         // the title part, for the detail page
    std::string year;          // four digits, eight for a variety episode, "" for a free-form name
    std::string_view language; // original audio track ("English", "Mandarin" ...)
    std::int64_t sizeMb = 0;
    bool layout = true; // false for names in the normal layout only (no year, no brand)
};

// The release of category sortId drawn from seed; publishedMinute dates variety episodes. A title given
// stands for the drawn one (a release named for a keyword), in the normal layout.
ReleaseDraft DraftRelease(int sortId, std::uint64_t seed, std::int64_t publishedMinute,
                          std::string_view title = {});

} // namespace pianta::demo
