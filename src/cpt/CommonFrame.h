// The node loop shared by the side-resistance methods: unit side resistance
// at every pile node from the segment values, trapezoid increments, plain
// and LRFD-factored sums and the profile kept for load transfer.
#pragma once

#include "tavro/EngineState.h"

namespace tavro {

// Shaft perimeter of the straight pile in the length unit: pi D / 12 (ft)
// or pi D / 1000 (m), pi in single precision.
double ShaftPerimeter(const EngineState& s);

// Number of length increments in the embedded length: the nodes are
// 1..n + 1.
int EmbeddedIncrements(const EngineState& s);

// Unit side resistance at every node k = 1..n + 1 read from
// side.segmentUnitSide at the vertical node depth (0 above the zero-friction
// length); leaves side.nodeDepth holding the vertical node depths
// (k - 1) x depthStep, one entry past the last node included.
void InterpolateNodeUnitSide(EngineState& s);

// The whole node loop of the CPT-based methods: InterpolateNodeUnitSide,
// then increments over one length increment, plain and factored sums, the
// load-transfer profile of selection flag `selectionFlag`, and the factored
// sums left in side.sideCumulative.
void AccumulateSideResistance(EngineState& s, int selectionFlag);

// Copies the finished side computation of method m into the capacity table:
// sideResistance(m, k) = sideCumulative(k) and nodeUnitSideResistance(m, k) =
// nodeUnitSide(k) for every node.
void StoreMethodSideResults(EngineState& s, int method);

}  // namespace tavro
