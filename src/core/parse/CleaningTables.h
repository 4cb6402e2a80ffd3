#pragma once
// The cleaning and translation tables of the two list views. Cleaning steps are applied with
// applySteps, anywhere in the text; translation and tidying steps with replaceWholeTokens, to whole
// tokens only, and the quality codes with translateQualityTags (WholeTokens.h).

#include "core/parse/ReplaceSteps.h"

#include <span>

namespace pianta {

// Default view: cleans the whole page before matching (recommendation marker, keyword spans,
// edition and codec words).
std::span<const ReplaceStep> defaultPageCleaning();
// Default view: cleans the title cell.
std::span<const ReplaceStep> titleCleaning();
// The quality codes (hd, bd, ts, tc), which make up quality tags such as BD1080P and HDTC; both views
// translate the tags made of them (translation on).
std::span<const ReplaceStep> qualityTranslation();
// Default view: translates the track and subtitle tags (translation on).
std::span<const ReplaceStep> trackTranslation();
// Default view: tidies the track and subtitle tags (translation off).
std::span<const ReplaceStep> trackTidying();
// Normal view: cleans the whole page before matching.
std::span<const ReplaceStep> normalPageCleaning();
// Whole-name view: translates the tags of the whole release name (translation on), a slice of the
// track translation; its quality tags are translated as in the split view.
std::span<const ReplaceStep> nameTranslation();

} // namespace pianta
