#include "settlement/LoadSettlement.h"

namespace tavro {

// Not built yet.
void RunLoadSettlement(EngineState&) {}
void ListVerificationCurves(EngineState&) {}

}  // namespace tavro
