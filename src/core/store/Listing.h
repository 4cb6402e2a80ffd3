#pragma once
// A listing of the site the user can be on: a category (by its index in the category box) or the
// search for a keyword.

#include <optional>
#include <string>
#include <string_view>

namespace pianta {

struct Listing {
    enum class Kind { Category, Search };

    Kind kind = Kind::Category;
    int categoryIndex = 0; // Category only
    std::string keyword;   // Search only, UTF-8

    static Listing category(int index) { return {Kind::Category, index, {}}; }
    static Listing search(std::string keyword) { return {Kind::Search, 0, std::move(keyword)}; }

    // The listing as the store's key: "category:3", "search:<keyword>".
    std::string key() const;
    // A key back into the listing; nullopt for anything key() does not make.
    static std::optional<Listing> fromKey(std::string_view key);

    bool operator==(const Listing&) const = default;
};

} // namespace pianta
