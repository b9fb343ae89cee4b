/*
 * Computes the API side resistance at every node from per-segment unit friction. Each segment
 * first gets a unit friction at its top and bottom: in sand, K tan(phi - 5) times the vertical
 * stress, capped by the chart limit; in clay, alpha su with one value for the whole segment. Node
 * values are then read from this profile at each node depth, set to zero above the zero-friction
 * length, reduced under tension, and stored capped. Trapezoid increments bounded by the limits go
 * to SumSideIncrements, which builds the plain and factored sums.
 */
#include "static/ApiSide.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "static/Charts.h"
#include "static/DepthSearch.h"
#include "static/SideSums.h"

namespace tavro {

double ApiClayAlpha(double shearStrength, double stress) {
  // The floor keeps the square root and the fourth root finite when the strength is zero or
  // negative. For example, su 0.5 over a stress of 2 gives a ratio of 0.25 and alpha 0.5 / 0.5 =
  // 1. Su 2 over a stress of 1 gives a ratio of 2 and alpha 0.5 / 1.189 = 0.42.
  const double ratio = std::max(shearStrength / stress, 1e-10);
  const double alpha = ratio <= 1 ? 0.5 / std::sqrt(ratio) : 0.5 / std::pow(ratio, sp(0.25f));
  return std::min(alpha, 1.0);
}

double ApiSandFrictionLimit(double phi, bool english) {
  if (english) {
    if (phi <= 20) return 1.0;
    // Each branch is linear over a 5 degree band, so the limit is continuous at every band edge.
    // Phi 27.5 gives 1.4 + 0.3 × 0.5 = 1.55 ksf.
    if (phi <= 25) return 1.0 + sp(0.4f) * (phi - 20) / 5;
    if (phi <= 30) return sp(1.4f) + sp(0.3f) * (phi - 25) / 5;
    if (phi <= 35) return sp(1.7f) + sp(0.3f) * (phi - 30) / 5;
    if (phi <= 40) return 2.0 + sp(0.4f) * (phi - 35) / 5;
    return sp(2.4f);
  }
  if (phi <= 20) return sp(47.8f);
  if (phi <= 25) return sp(47.8f) + sp(19.2f) * (phi - 20) / 5;
  if (phi <= 30) return 67 + sp(16.1f) * (phi - 25) / 5;
  if (phi <= 35) return sp(83.1f) + sp(12.4f) * (phi - 30) / 5;
  if (phi <= 40) return sp(95.5f) + sp(19.3f) * (phi - 35) / 5;
  return sp(114.8f);
}

double ApiMaxUnitFriction(const SegmentTable& seg, int j, bool english) {
  // The j <= nodeCount test keeps the replacement to segments numbered up to the last node. Any
  // segment beyond that keeps its own maximum.
  if (j <= seg.nodeCount && seg.maxUnitFriction(j) == 9999 && IsSand(seg.soilType(j))) {
    return ApiSandFrictionLimit(seg.frictionAngle(j), english);
  }
  return seg.maxUnitFriction(j);
}

void ComputeApiSideResistance(EngineState& s) {
  const WorkingInput& in = s.input;
  SegmentTable& seg = s.seg;
  SideArrays& side = s.side;
  CapacityTable& cap = s.capacity;
  const bool english = in.unitSystem == kEnglishUnits;
  const int n = seg.segmentCount;
  const int nodes = seg.nodeCount;
  const double step = seg.depthStep;

  // Unit side friction at the top and bottom of every segment.
  LevelArray<kMaxSegments> unitFriction;
  for (int j = 1; j <= n; ++j) {
    if (IsSand(seg.soilType(j))) {
      const double delta = seg.frictionAngle(j) - 5;
      const double pressure = seg.earthPressureCoeff(j) * std::tan(delta / kDegreesPerRadian);
      // The chart is read at delta, not phi, and returns ksf. SI runs scale it by
      // kKpaPerKsfApiLimit.
      const double limit = ApiFrictionLimit(delta) * (english ? 1.0 : kKpaPerKsfApiLimit);
      unitFriction(1, j) = std::min(pressure * seg.verticalStress(1, j), limit);
      unitFriction(2, j) = std::min(pressure * seg.verticalStress(2, j), limit);
    } else {
      // Clay gets one alpha from the segment's level-2 stress, so its top and bottom friction are
      // equal.
      const double stress = RaiseStressTo(seg, 2, j, kLeastStress);
      const double su = seg.shearStrength(j);
      unitFriction(1, j) = unitFriction(2, j) = ApiClayAlpha(su, stress) * su;
    }
  }

  // Unit friction and its limit at every node; node i's limit is that of
  // segment i, whose top is the node's tip.
  FixedArray<double, kMaxNodes> friction;
  FixedArray<double, kMaxNodes> limit;
  const SegmentDepths depths(seg);
  for (int i = 1; i <= nodes; ++i) {
    const double z = (i - 1) * step;
    side.nodeDepth(i) = z;
    // Only nodes more than 1e-6 above the zero-friction length get zero. A node on that depth
    // reads the profile.
    friction(i) = z - in.zeroFrictionLength <= -1e-6 ? 0.0 : depths.LevelValueAt(unitFriction, z);
    limit(i) = ApiMaxUnitFriction(seg, i, english);
    // The tension factor applies before the limit, so the stored node value is the smaller of the
    // reduced friction and the limit.
    if (in.loadingType == 1) friction(i) *= in.tensionReductionFactor;
    cap.nodeUnitSideResistance(kApi, i) = std::min(friction(i), limit(i));
  }
  // Records one more depth past the last node.
  side.nodeDepth(nodes + 1) = nodes * step;

  // Trapezoid increments over one length increment along the pile, each
  // bounded by the trapezoid of the limits; plain and LRFD-factored sums.
  const double shaftArea = kPi * in.outsideDiameter / SmallLengthsPerLength(in.unitSystem) * in.lengthIncrement;
  FixedArray<double, kMaxNodes> increment;
  for (int i = 2; i <= nodes; ++i) {
    increment(i) = 0.5 * (friction(i - 1) + friction(i)) * shaftArea;
    const double bound = 0.5 * (limit(i - 1) + limit(i)) * shaftArea;
    // For example, frictions 1 and 4 with both limits at 2 give 2.5 × area against a bound of 2 ×
    // area. The bound is kept.
    if (increment(i) - bound > 1e-6) increment(i) = bound;
  }
  SumSideIncrements(cap, seg, kApi, nodes, increment);
}

}  // namespace tavro
