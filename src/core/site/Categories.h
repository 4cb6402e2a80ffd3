#pragma once
// The site's categories in the order of the category box, with the path of each one's first page.

#include <span>
#include <string>
#include <string_view>

namespace pianta {

struct Category {
    std::string_view name; // the category box's item text
    std::string_view path; // after the site's base address
};

// Twelve entries; the site's category numbers do not follow the item order.
std::span<const Category> categories();

} // namespace pianta
