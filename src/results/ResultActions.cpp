#include "results/ResultActions.h"

namespace pianta {

ResultActions::ResultActions(ProgramContext& program) : program_(program) {}

} // namespace pianta
