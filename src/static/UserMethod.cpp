// Side and tip resistance from the unit skin friction and unit end bearing
// the user gives on every soil row.
#include "static/UserMethod.h"

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "side/ClassicNodeLoop.h"
#include "static/DepthSearch.h"
#include "static/SideSums.h"

namespace tavro {

void ComputeUserLoadTransfer(EngineState& s) {
  const WorkingInput& in = s.input;
  const SegmentTable& seg = s.seg;
  CapacityTable& cap = s.capacity;
  const double smallPerLength = SmallLengthsPerLength(in.unitSystem);
  const double smallAreaPerArea = SmallAreasPerArea(in.unitSystem);
  const double d = in.outsideDiameter / smallPerLength;
  const int nodes = seg.nodeCount;

  // Bearing area of the tip: the given tip area; the steel annulus of an
  // unplugged pile; otherwise the full section.
  double tipArea = kQuarterPiSevenDecimals * d * d;
  if (in.tipArea > 1e-4) {
    tipArea = in.tipArea;
  } else if (in.plugCondition == 2) {
    const double di = in.enhancedInsideDiameter;
    tipArea = kQuarterPiSevenDecimals * (in.outsideDiameter * in.outsideDiameter - di * di) / smallAreaPerArea;
  }
  // Shaft area of one length increment.
  const double shaftArea = kPi * d * in.lengthIncrement;

  // The friction of the segment above each node acts over the increment
  // that ends at the node; the tip bears on the segment that holds it.
  const double firstHeight = seg.bottomDepth(1) - seg.topDepth(1);
  s.side.nodeDepth(1) = 0;
  const SegmentDepths depths(seg);
  for (int i = 1; i <= nodes; ++i) {
    const double z = (i - 1) * seg.depthStep;
    s.side.nodeDepth(i + 1) = i * seg.depthStep;
    const int m = z - firstHeight > 1e-6 ? depths.Locate(z).segment : 1;
    cap.tipResistance(kUserMethod, i) = seg.userUnitBearing(m) * tipArea;
    cap.nodeUnitEndBearing(kUserMethod, i) = seg.userUnitBearing(m);
    cap.unfactoredSide(kUserMethod, i) =
        i == 1 ? 0.0 : cap.unfactoredSide(kUserMethod, i - 1) + shaftArea * seg.userUnitFriction(m);
    // The factor multiplies the shaft area before the unit friction (not
    // the finished increment as in SumSideIncrements): the order the
    // printed digits of this method follow.
    cap.sideResistance(kUserMethod, i) =
        i == 1 ? 0.0
               : cap.sideResistance(kUserMethod, i - 1) +
                     FrictionFactorEndingAt(seg, i) * shaftArea * seg.userUnitFriction(m);
    cap.nodeUnitSideResistance(kUserMethod, i) = seg.userUnitFriction(SegmentByNumber(seg, i));
  }
}

}  // namespace tavro
