/*
 * Moves through the listing loaded last. A click handler claims the load, puts an address into
 * CurrentListUrl, loads it through LoadPage and then sets the two button pairs. First and last set
 * fixed states, while previous and next compare the page number found in the loaded page with the
 * first page and the page count. That number, CurrentPageText, is also the base from which the
 * next step is counted.
 */
#include "site/Paging.h"

#include "results/LoadGuard.h"
#include "site/CategoryChoice.h"
#include "site/ListLoader.h"
#include "core/parse/PagerText.h"

#include <cmath>
#include <cstdio>

namespace pianta {
namespace {

constexpr const char* kPageParameter = "&page=";

void EnableFirstPair(MainControls& ui, bool enabled) {
    ui.按钮_首页->setEnabled(enabled);
    ui.按钮_上一页->setEnabled(enabled);
}

void EnableLastPair(MainControls& ui, bool enabled) {
    ui.按钮_尾页->setEnabled(enabled);
    ui.按钮_下一页->setEnabled(enabled);
}

// Loads CurrentListUrl and shows its page number; false when the program began to end meanwhile.
bool LoadPage(ProgramContext& program) {
    const ListLoad load = LoadList(program);
    if (load.abandoned) return false;
    ShowCurrentPage(program, load);
    return true;
}

struct PageValues {
    double current; // the page the site reported as current
    double first;
    double total;
};

// Call this after LoadPage, which refreshes CurrentPageText. LoadPage does not read the page count
// again, so total is the count already in the state before the click.
PageValues ValuesAfterLoad(const AppState& state) {
    return {pageNumberValue(state.CurrentPageText), pageNumberValue(state.FirstPageText),
            pageNumberValue(state.PageCountText)};
}

} // namespace

std::string ListingFirstPage(const AppState& state) {
    if (state.NavMode == 1) return state.CategoryUrl;
    if (state.NavMode == 2) return state.SearchUrl;
    return {};
}

std::string PageNumberText(double value) {
    // Page numbers are whole numbers in practice; anything else keeps up to six decimals.
    constexpr double kLargestExactWhole = 9007199254740992.0; // 2^53
    // The size test keeps the cast to long long in range, so 3.0 becomes "3".
    if (std::nearbyint(value) == value && std::fabs(value) < kLargestExactWhole)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    // Stripping stops at the decimal point, so zeros of the whole part survive: 2.5 is printed as
    // "2.500000" and becomes "2.5", and 2^53 ends as "9007199254740992".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

void FirstPageClicked(ProgramContext& program) {
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) return;
    AppState& state = program.state;
    if (state.NavMode == 1) {
        // The category is taken from the box again, so CategoryUrl follows the entry selected now.
        // With a NavMode other than 1 or 2 CurrentListUrl stays as it is and is loaded again.
        SelectCategoryUrl(program);
        state.CurrentListUrl = state.CategoryUrl;
    } else if (state.NavMode == 2) {
        state.CurrentListUrl = state.SearchUrl;
    }
    if (!LoadPage(program)) return;
    EnableFirstPair(program.ui, false);
    EnableLastPair(program.ui, true);
}

void LastPageClicked(ProgramContext& program) {
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) return;
    AppState& state = program.state;
    state.CurrentListUrl = ListingFirstPage(state) + kPageParameter + state.PageCountText;
    if (!LoadPage(program)) return;
    EnableFirstPair(program.ui, true);
    EnableLastPair(program.ui, false);
}

void PreviousPageClicked(ProgramContext& program) {
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) return;
    AppState& state = program.state;
    // From "5" this gives "4" and an address ending in "&page=4". Nothing here stops at the first
    // page; that limit lies in the disabled button.
    state.PrevPageText = PageNumberText(pageNumberValue(state.CurrentPageText) - 1);
    state.CurrentListUrl = ListingFirstPage(state) + kPageParameter + state.PrevPageText;
    if (!LoadPage(program)) return;
    // Not the mirror image of the next button: this one never disables the last/next pair.
    const PageValues page = ValuesAfterLoad(state);
    // With first page 1 and 12 pages, arriving at 1 disables the first pair and arriving at 5
    // enables it; both enable the last pair.
    if (pageNumbersEqual(page.current, page.first)) EnableFirstPair(program.ui, false);
    if (pageNumberLess(page.first, page.current)) EnableFirstPair(program.ui, true);
    if (pageNumberLess(page.current, page.total)) EnableLastPair(program.ui, true);
}

void NextPageClicked(ProgramContext& program) {
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) return;
    AppState& state = program.state;
    state.NextPageText = PageNumberText(pageNumberValue(state.CurrentPageText) + 1);
    state.CurrentListUrl = ListingFirstPage(state) + kPageParameter + state.NextPageText;
    if (!LoadPage(program)) return;
    // Not the mirror image of the previous button: this one never disables the first/previous pair.
    const PageValues page = ValuesAfterLoad(state);
    // With 12 pages, arriving at 12 disables the last pair and arriving at 11 keeps it enabled;
    // both are past page 1, so the first pair is enabled.
    if (pageNumbersEqual(page.current, page.total)) EnableLastPair(program.ui, false);
    if (pageNumberLess(page.current, page.total)) EnableLastPair(program.ui, true);
    if (pageNumberLess(page.first, page.current)) EnableFirstPair(program.ui, true);
}

} // namespace pianta
