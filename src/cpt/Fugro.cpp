#include "cpt/CptMethods.h"

namespace tavro {

// Not built yet.
void ComputeFugro(EngineState&) {}

}  // namespace tavro
