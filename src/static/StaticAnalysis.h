// The method sequence: both passes over the soil column, every design
// method, the capacity totals, the results tables and the hand-over to the
// load-settlement analysis.
#pragma once

#include "tavro/EngineState.h"

namespace tavro {

// Runs the static analysis. Sets s.status to 1 when the soil column needs
// more than 500 segments (after writing the warning).
void RunStaticAnalysis(EngineState& s);

}  // namespace tavro
