// FUGRO side resistance of a driven pile: in sand the unit side resistance
// comes directly from the cone resistance with a stress term and friction
// fatigue in h / R*, in separate compression and tension forms; in clay the
// MTD clay rule.
#include <algorithm>
#include <cmath>

#include "cpt/CommonFrame.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro {

namespace {

void FugroSand(EngineState& s, int j, const CptUnits& u, double equivalentRadius) {
  const double qc = SegmentConeResistance(s, j);
  const double h = std::max(sp(1e-5f), DistanceToTip(s, j));
  const double x = h / equivalentRadius;
  for (int r = 2; r >= 1; --r) {
    const double stressRatio = s.seg.verticalStress(r, j) / u.pa;
    double tau = 0;
    if (s.input.loadingType == 1) {
      tau = sp(0.045f) * qc * PowerOrZero(stressRatio, sp(0.15f)) * std::pow(std::max(4.0, x), sp(-0.85f));
    } else {
      tau = sp(0.08f) * qc * PowerOrZero(stressRatio, sp(0.05f)) * std::pow(x, sp(-0.9f));
      // Within four equivalent radii of the tip the friction falls
      // linearly towards zero, joining the first form at x = 4.
      if (x <= 4.0) tau *= h / (4.0 * equivalentRadius);
    }
    s.side.segmentUnitSide(r, j) = tau;
    s.side.plugUnitFriction(r, j, kFugro) = tau;
  }
}

}  // namespace

void ComputeFugro(EngineState& s) {
  const CptUnits u = CptUnitsOf(s);
  const double equivalentRadius = EquivalentRadius(s);
  for (int j = 1; j <= s.seg.segmentCount; ++j) {
    if (IsCptSand(s, j)) {
      FugroSand(s, j, u, equivalentRadius);
    } else {
      MtdClayFriction(s, j, kFugro);
    }
  }
  AccumulateSideResistance(s, SelectionFlagOf(kFugro));
  StoreNodeUnitSide(s, kFugro);
}

}  // namespace tavro
