/*
 * Turns the page texts into the next request and then into button states. requestedPage runs
 * before a page is loaded and starts from the page being left, while buttonsAfterStep expects the
 * page reached. Both read numbers through pageNumberValue, and the caller holds the button state
 * between steps.
 */
#include "core/rules/PagingRules.h"

#include "core/parse/PagerText.h"

#include <cmath>
#include <cstdio>

namespace pianta {
namespace {

// The first page of every listing.
constexpr double kFirstPage = 1;

} // namespace

PagingButtons buttonsForNewListing(std::string_view pageCount) {
    // Compared as text: an empty count still enables the last pair.
    return {false, pageCount != "0"};
}

std::string requestedPage(PageStep step, std::string_view currentPage, std::string_view pageCount) {
    switch (step) {
    case PageStep::First:
        return {};
    case PageStep::Previous:
        // Nothing is clamped here: from page 1 the answer is "0".
        return pageNumberText(pageNumberValue(currentPage) - 1);
    case PageStep::Next:
        return pageNumberText(pageNumberValue(currentPage) + 1);
    case PageStep::Last:
        return std::string(pageCount);
    }
    return {};
}

PagingButtons buttonsAfterStep(PagingButtons before, PageStep step, std::string_view currentPage,
                               std::string_view pageCount) {
    const double current = pageNumberValue(currentPage);
    const double total = pageNumberValue(pageCount);
    PagingButtons after = before;
    switch (step) {
    case PageStep::First:
        return {false, true};
    case PageStep::Last:
        return {true, false};
    case PageStep::Previous:
        // Arriving at page 1 of 5 gives first pair off, last pair on; at page 3 of 5 both are on.
        if (pageNumbersEqual(current, kFirstPage)) after.firstPair = false;
        if (pageNumberLess(kFirstPage, current)) after.firstPair = true;
        if (pageNumberLess(current, total)) after.lastPair = true;
        break;
    case PageStep::Next:
        if (pageNumbersEqual(current, total)) after.lastPair = false;
        if (pageNumberLess(current, total)) after.lastPair = true;
        if (pageNumberLess(kFirstPage, current)) after.firstPair = true;
        break;
    }
    return after;
}

std::string pageNumberText(double value) {
    // Page numbers are whole numbers in practice; anything else keeps up to six decimals.
    constexpr double kLargestExactWhole = 9007199254740992.0; // 2^53
    // Beyond this limit a double no longer holds every whole number, and the cast could overflow
    // long long.
    if (std::nearbyint(value) == value && std::fabs(value) < kLargestExactWhole)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    // The decimal point stops this loop before it reaches zeros of the whole part: "2.500000"
    // becomes "2.5".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

} // namespace pianta
