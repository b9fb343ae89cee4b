// Unit end bearing of the method being computed at the top and bottom of
// every segment.
#pragma once

namespace tavro {

struct EngineState;

// Cone resistance of segment j in ksf or kPa for the end bearing: the soil
// table's value when it is at least 1e-5, else the CPT profile at the top of
// the segment, else 2.8 x blow count x atmospheric pressure.
double EndBearingConeResistance(const EngineState& s, int j);

// Fills s.side.unitEndBearing for `method` (a MethodIndex), segments 1..N, and
// completes a sand segment's bearing factor Nq left 0 from the API chart
// (friction angle less 5 degrees). Method 9 leaves a sand segment's values
// as they were.
void ComputeUnitEndBearing(EngineState& s, int method);

}  // namespace tavro
