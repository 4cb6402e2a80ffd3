#include "results/ResultLists.h"

namespace pianta {

void WriteShownList(ProgramContext&) {}

} // namespace pianta
