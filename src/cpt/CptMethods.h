// CPT-based side resistance of driven offshore piles: NGI, ICP/MTD, FUGRO
// and UWA.
#pragma once

#include "engine/EngineState.h"

namespace tavro {

void ComputeNgi(EngineState& s);
void ComputeIcpMtd(EngineState& s);
void ComputeFugro(EngineState& s);
void ComputeUwa(EngineState& s);

}  // namespace tavro
