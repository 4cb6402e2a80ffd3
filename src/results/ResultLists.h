#pragma once
// Writing the releases of the page on show into the result lists.

#include "app/ProgramContext.h"

namespace pianta {

// Rebuilds the list of the current display mode from the page already held (PageHtml); with a display
// mode that is neither "1" nor "2" nothing is rebuilt.
void WriteShownList(ProgramContext& program);

} // namespace pianta
