#include "cpt/CptMethods.h"

namespace tavro {

// Not built yet.
void ComputeNgi(EngineState&) {}

}  // namespace tavro
