// The node loop of the FHWA and USACE methods: the node loop of the CPT
// methods extended by the soil table's limit on unit side resistance, the
// tension reduction factor and, for FHWA, the perimeter of a tapered pile.
#pragma once

#include "engine/SegmentTable.h"

namespace tavro {

struct EngineState;

// Segment number k held to the segment table: a node or segment index below
// the last segment reads segment N.
int SegmentByNumber(const SegmentTable& seg, int k);

// Turns side.segmentUnitSide into side resistance at every node of method
// `method` (kFhwa or kUsace):
//  - unit side resistance at the vertical node depths (0 above the
//    zero-friction length); side.nodeDepth is left holding those depths;
//  - node limit nodeSideLimit(k) = maxUnitFriction of segment k;
//  - over every length increment: in tension the lower node's value times
//    the tension reduction factor; the trapezoid increment, capped by the
//    trapezoid of the limits; the lower node's value capped by its limit;
//  - plain and LRFD-factored sums, the load-transfer profile of the method's
//    selection flag, and the factored sums left as the side resistance.
// With `tapered` and a positive taper angle the perimeter is that of the
// pile at the lower node of each increment (never below 0).
// The method's results are then copied to capacity.sideResistance(method, k)
// and capacity.nodeUnitSideResistance(method, k).
void AccumulateLimitedSideResistance(EngineState& s, int method, bool tapered);

}  // namespace tavro
