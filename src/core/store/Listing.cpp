/*
 * Turns a listing into a single string and back; both directions share the prefixes below, and a
 * keyword passes through unchanged, even when it is empty.
 */
#include "core/store/Listing.h"

#include <charconv>

namespace pianta {
namespace {

constexpr std::string_view kCategoryPrefix = "category:";
constexpr std::string_view kSearchPrefix = "search:";

} // namespace

std::string Listing::key() const {
    if (kind == Kind::Search) return std::string(kSearchPrefix) + keyword;
    return std::string(kCategoryPrefix) + std::to_string(categoryIndex);
}

std::optional<Listing> Listing::fromKey(std::string_view key) {
    if (key.starts_with(kSearchPrefix)) return search(std::string(key.substr(kSearchPrefix.size())));
    if (!key.starts_with(kCategoryPrefix)) return std::nullopt;
    const std::string_view digits = key.substr(kCategoryPrefix.size());
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The rest must be one whole number that fits an int: "category:3" gives 3, while "category:",
    // "category:3x" and "category:-1" give nullopt.
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0) return std::nullopt;
    return category(index);
}

} // namespace pianta
