// CPT-based side resistance of driven offshore piles: NGI, ICP/MTD, FUGRO
// and UWA.
#pragma once

namespace tavro {

struct EngineState;

void ComputeNgi(EngineState& s);
void ComputeIcpMtd(EngineState& s);
void ComputeFugro(EngineState& s);
void ComputeUwa(EngineState& s);

}  // namespace tavro
