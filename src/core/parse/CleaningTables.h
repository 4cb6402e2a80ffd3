#pragma once
// The cleaning and translation tables of the two list views, applied with applySteps.

#include "core/parse/ReplaceSteps.h"

#include <span>

namespace pianta {

// Default view: cleans the whole page before matching (recommendation marker, keyword spans,
// edition and codec words).
std::span<const ReplaceStep> defaultPageCleaning();
// Default view: cleans the title cell.
std::span<const ReplaceStep> titleCleaning();
// Default view: translates the quality tag (translation on).
std::span<const ReplaceStep> qualityTranslation();
// Default view: translates the track and subtitle tags (translation on).
std::span<const ReplaceStep> trackTranslation();
// Default view: tidies the track and subtitle tags (translation off).
std::span<const ReplaceStep> trackTidying();
// Normal view: cleans the whole page before matching.
std::span<const ReplaceStep> normalPageCleaning();
// Normal view: translates the whole release name (translation on), from slices of the two default
// translation tables.
std::span<const ReplaceStep> nameTranslation();

} // namespace pianta
