#pragma once
// Navigation: the category box with its cooldown, the four paging buttons and the keyword search.

#include "app/ProgramContext.h"

namespace pianta {

class Navigation {
public:
    // Connects the category box, the search box and button, and the paging buttons.
    explicit Navigation(ProgramContext& program);

private:
    ProgramContext& program_;
};

} // namespace pianta
