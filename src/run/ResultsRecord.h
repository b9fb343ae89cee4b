// The results record of a run, filled from the engine's state once the run
// has ended.
#pragma once

#include <cstdint>

#include "tavro/Results.h"

namespace tavro {

struct EngineState;

// The results of the run that ended with `status` in `s`. A run that did not
// complete holds its status, its messages and where it came from.
Results CollectResults(const EngineState& s, int32_t status);

}  // namespace tavro
