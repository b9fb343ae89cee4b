#include "cpt/CptMethods.h"

namespace tavro {

// Not built yet.
void ComputeUwa(EngineState&) {}

}  // namespace tavro
