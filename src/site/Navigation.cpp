#include "site/Navigation.h"

namespace pianta {

Navigation::Navigation(ProgramContext& program) : program_(program) {}

} // namespace pianta
