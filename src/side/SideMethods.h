// Classic side-resistance methods: FHWA (Nordlund in sand, Tomlinson in
// clay), USACE and Revised Lambda.
#pragma once

namespace tavro {

struct EngineState;

void ComputeFhwaSide(EngineState& s);
void ComputeUsaceSide(EngineState& s);
void ComputeLambdaSide(EngineState& s);

}  // namespace tavro
