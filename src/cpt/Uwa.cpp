// UWA (University of Western Australia) side resistance of a driven pile:
// in sand a radial stress from the cone resistance reduced by the effective
// area ratio of a partly plugged tip and by friction fatigue in h / D, plus
// a dilation term from a cone-based shear modulus, on a constant-volume
// interface angle; in clay the MTD clay rule.
#include <algorithm>
#include <cmath>

#include "cpt/CommonFrame.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro {

namespace {

// Effective area ratio of the tip raised to 0.3: the plug filling ratio
// grows with the inside diameter (full from 1.5 m), a closed tip counts as
// full displacement (A3 = 1).
double AreaRatioTerm(const EngineState& s, const CptUnits& u) {
  const double d = s.input.outsideDiameter;
  const double di = TipInsideDiameter(s);
  const double metresPerSmallLength = u.english ? kMetresPerInch : kMetresPerMillimetre;
  const double fillingRatio = std::min(1.0, PowerOrZero(di * metresPerSmallLength / sp(1.5f), sp(0.2f)));
  const double areaRatio = std::max(0.0, 1.0 - fillingRatio * (di / d) * (di / d));
  return PowerOrZero(areaRatio, sp(0.3f));
}

void UwaSand(EngineState& s, int j, const CptUnits& u, double a3) {
  const double d = s.input.outsideDiameter;
  // Dilation: 4 x radial displacement of 0.02 mm, in in or mm.
  const double dilationFactor = u.english ? 0.0031496062874794006 : sp(0.08f);
  const double qc = SegmentConeResistance(s, j);
  const double h = std::max(sp(1e-5f), DistanceToTip(s, j));
  const double fatigue = 1.0 / std::sqrt(std::max(2.0, h / d));
  const double installedStress = sp(0.03f) * qc * a3 * fatigue;
  const double tanDelta = std::tan((s.seg.frictionAngle(j) - 5.0) / kDegreesPerRadian);
  for (int r = 2; r >= 1; --r) {
    const double sigmaV = s.seg.verticalStress(r, j);
    // Shear modulus from the normalised cone resistance; it tends to zero
    // with the cone resistance.
    double g = 0;
    if (qc > 0) {
      const double qc1n = (qc / u.pa) / std::sqrt(std::max(sp(1e-7f), sigmaV / u.pa));
      g = 185.0 * qc / std::pow(qc1n, sp(0.75f));
    }
    double radial = installedStress + dilationFactor * g / d;
    if (s.input.loadingType == 1) radial *= sp(0.75f);
    const double tau = radial * tanDelta;
    s.side.segmentUnitSide(r, j) = tau;
    s.side.plugUnitFriction(r, j, kUwa) = tau;
  }
}

}  // namespace

void ComputeUwa(EngineState& s) {
  const CptUnits u = CptUnitsOf(s);
  const double a3 = AreaRatioTerm(s, u);
  for (int j = 1; j <= s.seg.segmentCount; ++j) {
    if (IsCptSand(s, j)) {
      UwaSand(s, j, u, a3);
    } else {
      MtdClayFriction(s, j, kUwa);
    }
  }
  AccumulateSideResistance(s, SelectionFlagOf(kUwa));
  StoreNodeUnitSide(s, kUwa);
}

}  // namespace tavro
