#include "cpt/CptMethods.h"

namespace tavro {

// Not built yet.
void ComputeIcpMtd(EngineState&) {}

}  // namespace tavro
