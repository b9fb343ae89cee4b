#include "side/SideMethods.h"

namespace tavro {

// Not built yet.
void ComputeLambdaSide(EngineState&) {}

}  // namespace tavro
