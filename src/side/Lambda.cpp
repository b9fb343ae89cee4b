// Revised Lambda side resistance: at every node the whole side resistance
// down to the node, Q = lambda (sigma_bar + 2 u_bar) P z, with lambda falling
// with the logarithm of the pile flexibility number pi2; the increments
// between nodes are expressed as unit values, capped and summed again.
#include <algorithm>
#include <cmath>

#include "cpt/CommonFrame.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "side/ClassicNodeLoop.h"
#include "side/SideMethods.h"
#include "static/DepthSearch.h"
#include "static/SideSums.h"

namespace tavro {

namespace {

// lambda from the flexibility number pi2 = numerator / denominator and the
// averages of the strength term and the effective stress.
//  - pi2 = 0 (no strength above the node, or the surface node): lambda = 0;
//    so is a pi2 of 0 / 0.
//  - A strength term that is not positive leaves no flexibility number to
//    take the logarithm of: lambda = 0, as for zero strength.
//  - A section stiffness A E that is not positive makes the pile
//    infinitely flexible: pi2 grows without bound and lambda is the floor.
// An average stress of 0 under a positive strength term counts as a ratio
// u_bar / sigma_bar of at least 0.4.
double LambdaCoefficient(double numerator, double denominator, double strengthAverage, double stressAverage) {
  if (numerator <= 0 || strengthAverage <= 0) return 0.0;
  const double floor = sp(0.14f);
  if (!(denominator > 0)) return floor;
  const double pi2 = numerator / denominator;
  if (pi2 == 0) return 0.0;
  if (!std::isfinite(pi2)) return floor;
  const bool lowRatio = stressAverage != 0 && strengthAverage / stressAverage < sp(0.4f);
  const double lambda = lowRatio ? sp(0.178f) - sp(0.016f) * std::log(pi2) : sp(0.232f) - sp(0.032f) * std::log(pi2);
  return std::max(floor, lambda);
}

}  // namespace

void ComputeLambdaSide(EngineState& s) {
  const WorkingInput& in = s.input;
  const SegmentTable& seg = s.seg;
  SideArrays& side = s.side;
  CapacityTable& cap = s.capacity;
  const bool english = in.unitSystem == kEnglishUnits;
  const int n = EmbeddedIncrements(s);
  const double perimeter = ShaftPerimeter(s);
  const double increment = in.lengthIncrement;

  // Strength term u (friction at mid-depth stress in sand, su otherwise),
  // stress area a and strength area b of every segment.
  FixedArray<double, kMaxSegments> strength;
  FixedArray<double, kMaxSegments> stressPrefix;    // a(1) + ... + a(j)
  FixedArray<double, kMaxSegments> strengthPrefix;  // b(1) + ... + b(j)
  for (int j = 1; j <= seg.segmentCount; ++j) {
    const double midStress = sp(0.5f) * (seg.verticalStress(1, j) + seg.verticalStress(2, j));
    strength(j) = IsSand(seg.soilType(j))
                      ? seg.earthPressureCoeff(j) * midStress * std::tan(seg.frictionAngle(j) / kDegreesPerRadian)
                      : seg.shearStrength(j);
  }
  // The zero-friction length clears the strength term of whole segments.
  double bottom = 0;
  for (int j = 1; j <= seg.segmentCount; ++j) {
    bottom += seg.bottomDepth(j) - seg.topDepth(j);
    if (std::abs(bottom - in.zeroFrictionLength) <= 1e-6) {
      strength(j) = 0;
      break;
    }
    if (bottom > in.zeroFrictionLength + 1e-6) break;
    strength(j) = 0;
  }
  for (int j = 1; j <= seg.segmentCount; ++j) {
    const double height = seg.bottomDepth(j) - seg.topDepth(j);
    const double stressArea = sp(0.5f) * height * (seg.verticalStress(1, j) + seg.verticalStress(2, j));
    const double strengthArea = strength(j) * height;
    stressPrefix(j) = (j > 1 ? stressPrefix(j - 1) : 0.0) + stressArea;
    strengthPrefix(j) = (j > 1 ? strengthPrefix(j - 1) : 0.0) + strengthArea;
  }

  // Node limits and vertical node depths.
  FixedArray<double, kNodeArraySize> limit;
  side.nodeDepth(1) = 0;
  for (int k = 1; k <= n + 1; ++k) {
    limit(k) = seg.maxUnitFriction(SegmentByNumber(seg, k));
    side.nodeDepth(k + 1) = static_cast<float>(k) * seg.depthStep;
  }
  cap.sideResistance(kLambda, 1) = 0;

  // Section area in in2 or mm2 for the flexibility number.
  const double smallAreaPerArea = SmallAreasPerArea(in.unitSystem);
  const double area = in.tipArea > 1e-4 ? in.tipArea * smallAreaPerArea
                                        : kQuarterPiSevenDecimals * (in.outsideDiameter * in.outsideDiameter -
                                                            in.enhancedInsideDiameter * in.enhancedInsideDiameter);
  const double stiffness = english ? area * sp(0.1f) * in.elasticModulus : area * sp(2.54f) * in.elasticModulus;
  const double pi2Scale = english ? 1000 * kPi * in.outsideDiameter : 1e6 * kPi * in.outsideDiameter;

  // Tension reduces the side resistance once: the running sum is kept
  // unreduced and every stored value is its reduced share.
  const double reduction = in.loadingType == 1 ? in.tensionReductionFactor : 1.0;
  double previousTotal = 0;  // unreduced side resistance down to the previous node
  double previousUnit = 0;   // unreduced unit value of the previous increment
  const SegmentDepths depths(seg);
  for (int k = 1; k <= n + 1; ++k) {
    const double z = side.nodeDepth(k);

    // Averages of the effective stress and the strength term over depth z.
    double stressAverage = 0;
    double strengthAverage = 0;
    const double s1 = seg.bottomDepth(1) - seg.topDepth(1);
    if (z - s1 <= 1e-6) {
      const double sz = s1 > 0
                            ? seg.verticalStress(1, 1) + (seg.verticalStress(2, 1) - seg.verticalStress(1, 1)) / s1 * z
                            : seg.verticalStress(1, 1);
      stressAverage = (sz + seg.verticalStress(1, 1)) / 2;
      strengthAverage = strength(1);
    } else {
      // Nodes below the first segment lie on segment bottoms: the averages
      // are those of the segments above, plus the part of segment j above z.
      const SegmentPosition p = depths.Locate(z);
      const int j = p.segment;
      const double dz = p.offset;
      const double sz = p.height > 0 ? seg.verticalStress(1, j) +
                                           (seg.verticalStress(2, j) - seg.verticalStress(1, j)) / p.height * dz
                                     : seg.verticalStress(1, j);
      const double stressAbove = j > 1 ? stressPrefix(j - 1) : 0.0;
      const double strengthAbove = j > 1 ? strengthPrefix(j - 1) : 0.0;
      // Below the last segment (a battered pile, whose segments reach only
      // the analysis depth times the cosine of the batter) the stress and
      // the strength term hold their values at the last segment's bottom.
      const double below = j == seg.segmentCount ? std::max(0.0, z - (p.top + p.height)) : 0.0;
      stressAverage = (0.5 * (sz + seg.verticalStress(1, j)) * dz + stressAbove + seg.verticalStress(2, j) * below) / z;
      strengthAverage = (strength(j) * dz + strengthAbove + strength(j) * below) / z;
    }

    const double lambda =
        LambdaCoefficient(pi2Scale * z * z * strengthAverage, stiffness, strengthAverage, stressAverage);
    const double total = (2 * strengthAverage + stressAverage) * perimeter * z * lambda;

    double unit = (total - previousTotal) / perimeter / increment;
    if (k >= 2 && unit < 1e-7) unit = previousUnit;
    unit = std::min(unit, limit(k));
    const double q = increment * perimeter * unit + previousTotal;

    cap.sideResistance(kLambda, k) = reduction * q;
    cap.unfactoredSide(kLambda, k) = reduction * q;
    cap.nodeUnitSideResistance(kLambda, k) = reduction * unit;
    previousTotal = q;
    previousUnit = unit;
  }
  side.nodeDepth(1) = 0;

  // LRFD factors on every increment.
  side.factoredSideCumulative(1) = seg.lrfdFrictionFactor(1) * cap.sideResistance(kLambda, 1);
  for (int k = 2; k <= n + 1; ++k) {
    side.factoredSideCumulative(k) =
        side.factoredSideCumulative(k - 1) + (cap.sideResistance(kLambda, k) - cap.sideResistance(kLambda, k - 1)) *
                                                 FrictionFactorEndingAt(seg, k);
  }
  for (int k = 1; k <= n + 1; ++k) cap.sideResistance(kLambda, k) = side.factoredSideCumulative(k);
}

}  // namespace tavro
