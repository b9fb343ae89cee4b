/*
 * Turns the segments' unit side resistance into per-increment side resistance for one method, each
 * increment held to the segment limits, then summed and stored. Node unit values are interpolated
 * first and limits read per node; the loop then walks each increment top-down, changing each lower
 * node in place, so the next increment starts from the reduced and capped value.
 */
#include "side/ClassicNodeLoop.h"

#include <algorithm>
#include <cmath>

#include "cpt/CommonFrame.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "static/SideSums.h"

namespace tavro {

// With no segments this still returns 1, so segment 1 is read.
int SegmentByNumber(const SegmentTable& seg, int k) { return std::clamp(k, 1, std::max(seg.segmentCount, 1)); }

void AccumulateLimitedSideResistance(EngineState& s, int method, bool tapered) {
  SideArrays& side = s.side;
  const WorkingInput& in = s.input;
  const int n = EmbeddedIncrements(s);
  const double increment = in.lengthIncrement;
  const double straightPerimeter = ShaftPerimeter(s);
  const bool taper = tapered && in.taperAngle > 0;
  const double diameter = in.outsideDiameter / SmallLengthsPerLength(in.unitSystem);
  const double taperSlope = std::tan(in.taperAngle * kRadiansPerDegree);
  const bool tension = in.loadingType == 1;

  InterpolateNodeUnitSide(s);
  for (int k = 1; k <= n + 1; ++k) {
    side.nodeSideLimit(k) = s.seg.maxUnitFriction(SegmentByNumber(s.seg, k));
  }

  side.sideIncrement(1) = 0;
  side.limitIncrement(1) = 0;

  for (int k = 1; k <= n; ++k) {
    double perimeter = straightPerimeter;
    if (taper) {
      // Diameter of the tapered pile at the lower node, from the pile head.
      const double d = diameter - 2 * (side.nodeDepth(k + 1) + in.stickupLength) * taperSlope;
      perimeter = std::max(0.0, kPi * d);
    }
    if (tension) side.nodeUnitSide(k + 1) *= in.tensionReductionFactor;

    // Trapezoid rule: increment 1, perimeter 2, node values 1 and 3 give 0.5 x 1 x 2 x 4 = 4.
    double inc = 0.5 * increment * perimeter * (side.nodeUnitSide(k) + side.nodeUnitSide(k + 1));
    side.limitIncrement(k + 1) = 0.5 * increment * perimeter * (side.nodeSideLimit(k) + side.nodeSideLimit(k + 1));
    // Capped only after the increment above is formed, so this cap first affects the next
    // increment.
    side.nodeUnitSide(k + 1) = std::min(side.nodeUnitSide(k + 1), side.nodeSideLimit(k + 1));
    if (inc - side.limitIncrement(k + 1) > 1e-6) inc = side.limitIncrement(k + 1);

    side.sideIncrement(k + 1) = inc;
  }
  SumSideIncrements(s.capacity, s.seg, method, n + 1, side.sideIncrement);
  StoreNodeUnitSide(s, method);
}

}  // namespace tavro
