// Load-settlement analysis of the method chosen for load transfer: t-z and
// tip curves, the load-transfer solution and the verification listing.
#pragma once

#include "engine/EngineState.h"

namespace tavro {

void RunLoadSettlement(EngineState& s);
void ListVerificationCurves(EngineState& s);

}  // namespace tavro
