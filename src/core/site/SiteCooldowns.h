#pragma once
// How closely the program asks the site for list pages: after a category's page the category box rests
// kCategoryCooldown, after a search's page the search rests kSearchCooldown, so that nobody at the
// keyboard asks the site faster than a person reading it would. The watch list keeps the same pauses
// between its own requests and the user's.

#include "core/parse/PagerText.h"

#include <chrono>

namespace pianta {

inline constexpr std::chrono::seconds kCategoryCooldown{5};
inline constexpr std::chrono::seconds kSearchCooldown{10};

constexpr std::chrono::seconds cooldownOf(ListingKind kind) {
    return kind == ListingKind::Search ? kSearchCooldown : kCategoryCooldown;
}

} // namespace pianta
