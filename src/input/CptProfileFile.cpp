#include "input/InputModel.h"

namespace tavro {

// Not built yet: the CPT profile file.
void ReadCptProfile(EngineState& s, const TextLines&) { s.cpt.pointCount = 0; }

}  // namespace tavro
