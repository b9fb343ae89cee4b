#include "side/SideMethods.h"

namespace tavro {

// Not built yet.
void ComputeUsaceSide(EngineState&) {}

}  // namespace tavro
