#pragma once
// The keyword search: the first result page of the site's search for the text of the search box,
// then the search button locked for ten step intervals, counting them down in its caption.

#include "app/ProgramContext.h"

namespace pianta {

// The search button's handler. An empty box is reported and changes nothing; a search started while
// another load runs is refused.
void RunSearch(ProgramContext& program);

// Enter in the search box: RunSearch while the search button is enabled, nothing otherwise.
void SearchEnterPressed(ProgramContext& program);

// Disables the search button and starts the countdown that gives it back.
void StartSearchCooldown(ProgramContext& program);

} // namespace pianta
