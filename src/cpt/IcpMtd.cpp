// ICP/MTD (Imperial College) side resistance of a driven pile: in sand a
// radial effective stress from the cone resistance with friction fatigue in
// h / R*, a dilation increase from a cone-based shear modulus and a reduced
// form in tension; in clay the MTD clay rule.
#include <algorithm>
#include <cmath>

#include "cpt/CommonFrame.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro {

namespace {

// Shear modulus from the cone resistance and the normalised cone
// resistance eta = qc / sqrt(pa sv). The fit qc / (0.0203 + 0.00125 eta -
// 1.216e-6 eta^2) is used up to its vertex; beyond it (a high cone
// resistance under a small stress) and at zero stress eta is held at the
// vertex, so the modulus stays positive and finite. No cone resistance
// gives no modulus.
double ShearModulus(double qc, double sigmaV, double pa) {
  if (qc <= 0) return 0.0;
  const double etaMax = sp(0.00125f) / (2.0 * sp(1.216e-6f));
  const double reference = pa * sigmaV;
  const double eta = reference > 0 ? std::min(qc / std::sqrt(reference), etaMax) : etaMax;
  return qc / (sp(0.0203f) + eta * (sp(0.00125f) - sp(1.216e-6f) * eta));
}

void IcpSand(EngineState& s, int j, const CptUnits& u, double equivalentRadius) {
  // Radial displacement of 0.02 mm, in in or mm.
  const double radialDisplacement = u.english ? 0.0007874015718698502 : sp(0.02f);
  const double radius = s.input.outsideDiameter / 2.0;
  const double qc = SegmentConeResistance(s, j);
  const double h = std::max(sp(1e-5f), DistanceToTip(s, j));
  const double hR = std::max(8.0, h / equivalentRadius);
  const double fatigue = std::pow(hR, sp(-0.38f));

  const double g = ShearModulus(qc, s.seg.verticalStress(2, j), u.pa);
  const double dilation = 2.0 * g * radialDisplacement / radius;
  const double tanDelta = std::tan((s.seg.frictionAngle(j) - 5.0) / kDegreesPerRadian);
  const bool tension = s.input.loadingType == 1;
  const bool open = IsOpenTip(s);
  for (int r = 2; r >= 1; --r) {
    const double installed =
        sp(0.029f) * qc * PowerOrZero(s.seg.verticalStress(r, j) / u.pa, sp(0.13f)) * fatigue;
    double radial = installed + dilation;
    if (tension) {
      radial = sp(0.8f) * installed + dilation;
      if (open) radial *= sp(0.9f);
    }
    const double tau = radial * tanDelta;
    s.side.segmentUnitSide(r, j) = tau;
    s.side.plugUnitFriction(r, j, kIcpMtd) = tau;
  }
}

}  // namespace

void ComputeIcpMtd(EngineState& s) {
  const CptUnits u = CptUnitsOf(s);
  const double equivalentRadius = EquivalentRadius(s);
  for (int j = 1; j <= s.seg.segmentCount; ++j) {
    if (IsCptSand(s, j)) {
      IcpSand(s, j, u, equivalentRadius);
    } else {
      MtdClayFriction(s, j, kIcpMtd);
    }
  }
  AccumulateSideResistance(s, SelectionFlagOf(kIcpMtd));
  StoreNodeUnitSide(s, kIcpMtd);
}

}  // namespace tavro
