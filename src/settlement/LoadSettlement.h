// Load-settlement analysis of the method chosen for load transfer: t-z and
// tip curves, the load-transfer solution and the verification listing.
#pragma once

namespace tavro {

struct EngineState;

void RunLoadSettlement(EngineState& s);
void ListVerificationCurves(EngineState& s);

}  // namespace tavro
