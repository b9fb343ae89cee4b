#include "side/SideMethods.h"

namespace tavro {

// Not built yet.
void ComputeFhwaSide(EngineState&) {}

}  // namespace tavro
