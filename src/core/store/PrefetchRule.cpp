/*
 * Asks requestedPage() for the next page only while the current number is below the count: page
 * "2" of "3" has one, "3" of "3" does not.
 */
#include "core/store/PrefetchRule.h"

#include "core/parse/PagerText.h"
#include "core/rules/PagingRules.h"

namespace pianta {

std::optional<std::string> pageToPrefetch(std::string_view currentPage, std::string_view pageCount) {
    const double current = pageNumberValue(currentPage);
    if (!pageNumberLess(current, pageNumberValue(pageCount))) return std::nullopt;
    return requestedPage(PageStep::Next, currentPage, pageCount);
}

} // namespace pianta
