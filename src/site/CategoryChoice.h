#pragma once
// The category box: a user's choice loads the category's first page, then the box is locked for five
// step intervals under a label that counts them down.

#include "app/ProgramContext.h"

namespace pianta {

// Sets CategoryUrl from the box's selected entry (unchanged when none of the twelve is selected) and
// CurrentListUrl to a copy of it.
void SelectCategoryUrl(ProgramContext& program);

// The handler of a category chosen by the user (the box's activated signal; a selection made by the
// program loads nothing). A choice made while another load runs is refused and the box shows the
// category of the listing again.
void CategoryChosen(ProgramContext& program);

// Locks the box under its label "选择限时(5)" and starts the countdown that unlocks it.
void StartCategoryCooldown(ProgramContext& program);

} // namespace pianta
