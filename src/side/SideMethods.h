// Classic side-resistance methods: FHWA (Nordlund in sand, Tomlinson in
// clay), USACE and Revised Lambda.
#pragma once

#include "engine/EngineState.h"

namespace tavro {

void ComputeFhwaSide(EngineState& s);
void ComputeUsaceSide(EngineState& s);
void ComputeLambdaSide(EngineState& s);

}  // namespace tavro
