#pragma once
// The four paging buttons. They page through the listing loaded last (NavMode 1: the category,
// 2: the search); a page's address is the listing's first-page address + "&page=" + its number.

#include "app/ProgramContext.h"

#include <string>

namespace pianta {

// The listing's first-page address: CategoryUrl for NavMode 1, SearchUrl for 2, "" otherwise.
std::string ListingFirstPage(const AppState& state);

// A page number as decimal text: whole numbers without a decimal point.
std::string PageNumberText(double value);

// The click handlers. Each refuses to start while another load runs.
void FirstPageClicked(ProgramContext& program);
void PreviousPageClicked(ProgramContext& program);
void NextPageClicked(ProgramContext& program);
void LastPageClicked(ProgramContext& program);

} // namespace pianta
