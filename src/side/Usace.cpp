// USACE side resistance: K sigma'v tan(delta) in sand with the stress
// limited at the critical depth, alpha su in clay, the sum of both in silt,
// then the limited node loop.
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "side/ClassicNodeLoop.h"
#include "side/SideMethods.h"

namespace tavro {

namespace {

// Pile-soil friction angle (degrees) by pile type.
double UsaceInterfaceAngle(int pileType, double phi) {
  if (pileType <= 0) return phi - 5;
  switch (pileType) {
    case 2:
      return sp(0.9f) * phi;  // timber
    case 3:
      return sp(0.95f) * phi;  // precast concrete
    case 6:
      return (phi + sp(0.75f) * phi) / 2;  // H-pile: mean of phi and 0.75 phi
    default:
      return sp(0.75f) * phi;  // steel pipe, tapered piles and any higher code
  }
}

// Adhesion factor: 1 up to 0.5 ksf (24 kPa), falling linearly to 0.5 at
// 1.5 ksf (72 kPa), 0.5 beyond.
double UsaceAlpha(bool english, double su) {
  if (english) {
    if (su <= sp(0.5f)) return 1.0;
    if (su <= sp(1.5f)) return 1 - sp(0.5f) * (su - sp(0.5f));
    return sp(0.5f);
  }
  if (su <= 24) return 1.0;
  if (su <= 72) return 1 - sp(0.5f) * (su - 24) / 48;
  return sp(0.5f);
}

}  // namespace

void ComputeUsaceSide(EngineState& s) {
  const WorkingInput& in = s.input;
  const SegmentTable& seg = s.seg;
  SideArrays& side = s.side;
  const bool english = in.unitSystem == kEnglishUnits;
  const bool findCriticalDepth = in.criticalDepthMethod == 1;
  const double criticalStress = english ? sp(3.5f) : 168.0;

  if (findCriticalDepth) s.seg.criticalDepth = 0;
  const double defaultK = in.loadingType == 1 ? sp(0.6f) : sp(1.25f);
  const bool apiSelected = in.methodSelected(4) == 1;
  const bool battered = in.batterRadians > 0;
  const double sinBatter = std::sin(in.batterRadians);
  const double cosBatter = std::cos(in.batterRadians);

  for (int j = 1; j <= seg.segmentCount; ++j) {
    const double type = seg.soilType(j);
    const bool silt = type == kSiltCode;
    double sandSide[3] = {0, 0, 0};

    if (silt || IsSand(type)) {
      const double tanDelta = std::tan(UsaceInterfaceAngle(in.pileType, seg.frictionAngle(j)) / kDegreesPerRadian);
      const double k = apiSelected ? defaultK : seg.earthPressureCoeff(j);
      for (int r = 1; r <= 2; ++r) {
        // A limited stress below 1e-5 means no critical depth is known.
        double sigma = seg.limitedStress(r, j);
        if (sigma < 1e-5) sigma = seg.verticalStress(r, j);
        double f = k * sigma * tanDelta;
        if (battered) f = f * cosBatter + sigma * tanDelta * sinBatter;
        sandSide[r] = f;
        side.segmentUnitSide(r, j) = f;
        side.plugUnitFriction(r, j, kUsace) = f;
      }
      if (findCriticalDepth && seg.verticalStress(2, j) > criticalStress && s.seg.criticalDepth < 1e-5) {
        s.seg.criticalDepth = seg.bottomDepth(j);
      }
    }

    if (!IsSand(type)) {
      const double su = seg.shearStrength(j);
      const double alpha = UsaceAlpha(english, su);
      for (int r = 1; r <= 2; ++r) {
        side.segmentUnitSide(r, j) = alpha * su + (silt ? sandSide[r] : 0.0);
        side.plugUnitFriction(r, j, kUsace) = alpha * seg.remoldedStrength(j);
      }
    }
  }

  AccumulateLimitedSideResistance(s, kUsace, /*tapered=*/false);
}

}  // namespace tavro
