#include "cpt/CommonFrame.h"

#include "static/DepthSearch.h"
#include "tavro/Numeric.h"

namespace tavro {

double ShaftPerimeter(const EngineState& s) {
  const double smallPerLength = s.input.unitSystem == kEnglishUnits ? 12.0 : 1000.0;
  return sp(3.14159f) * s.input.outsideDiameter / smallPerLength;
}

int EmbeddedIncrements(const EngineState& s) {
  return static_cast<int>(s.input.totalLength / s.input.lengthIncrement + 1e-6);
}

void InterpolateNodeUnitSide(EngineState& s) {
  SideArrays& side = s.side;
  const int n = EmbeddedIncrements(s);
  side.nodeDepth(1) = 0;
  for (int k = 1; k <= n + 1; ++k) {
    const double z = side.nodeDepth(k);
    if (z - s.input.zeroFrictionLength > -1e-6) {
      const SegmentPosition p = LocateSegment(s.seg, z);
      const double top = side.segmentUnitSide(1, p.segment);
      const double bottom = side.segmentUnitSide(2, p.segment);
      side.nodeUnitSide(k) = p.height == 0 ? top : top + (bottom - top) / p.height * p.offset;
    } else {
      side.nodeUnitSide(k) = 0;
    }
    side.nodeDepth(k + 1) = k * s.seg.depthStep;
  }
  side.nodeDepth(1) = 0;
  for (int k = 2; k <= n + 1; ++k) side.nodeDepth(k) = (k - 1) * s.seg.depthStep;
}

void AccumulateSideResistance(EngineState& s, int selectionFlag) {
  SideArrays& side = s.side;
  const int n = EmbeddedIncrements(s);
  const double perimeter = ShaftPerimeter(s);
  InterpolateNodeUnitSide(s);
  side.sideIncrement(1) = 0;
  side.sideCumulative(1) = 0;
  side.factoredSideCumulative(1) = 0;
  side.transferUnitSide(1) = side.nodeUnitSide(1);
  for (int k = 2; k <= n + 1; ++k) {
    side.transferUnitSide(k) = side.nodeUnitSide(k);
    side.sideIncrement(k) =
        0.5 * s.input.lengthIncrement * perimeter * (side.nodeUnitSide(k - 1) + side.nodeUnitSide(k));
  }
  for (int k = 2; k <= n + 1; ++k) {
    side.sideCumulative(k) = side.sideCumulative(k - 1) + side.sideIncrement(k);
    side.factoredSideCumulative(k) =
        side.factoredSideCumulative(k - 1) + side.sideIncrement(k) * s.seg.lrfdFrictionFactor(k);
  }
  const int reduced = s.input.reducedFrictionForLoadTransfer;
  if (reduced == 0 || reduced == 1) side.methodSideProfile(1, selectionFlag) = 0;
  for (int k = 2; k <= n + 1; ++k) {
    if (reduced == 0) side.methodSideProfile(k, selectionFlag) = side.sideCumulative(k);
    if (reduced == 1) side.methodSideProfile(k, selectionFlag) = side.factoredSideCumulative(k);
  }
  for (int k = 2; k <= n + 1; ++k) side.sideCumulative(k) = side.factoredSideCumulative(k);
}

void StoreMethodSideResults(EngineState& s, int method) {
  for (int k = 1; k <= s.seg.nodeCount; ++k) {
    s.capacity.sideResistance(method, k) = s.side.sideCumulative(k);
    s.capacity.nodeUnitSideResistance(method, k) = s.side.nodeUnitSide(k);
  }
}

}  // namespace tavro
