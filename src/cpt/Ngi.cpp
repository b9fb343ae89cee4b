// NGI (Norwegian Geotechnical Institute) side resistance of a driven pile:
// in sand a relative density from the cone resistance, scaled with depth
// over pile length and with factors for tip, loading and pile material; in
// clay an alpha rule in the strength ratio su / sv with a plasticity-index
// term, and a plug friction from the remolded strength.
#include <algorithm>
#include <cmath>

#include "cpt/CommonFrame.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro {

namespace {

void NgiSand(EngineState& s, int j, const CptUnits& u) {
  SegmentTable& seg = s.seg;
  const double tipFactor = IsOpenTip(s) ? 1.0 : sp(1.6f);
  const double loadingFactor = s.input.loadingType == 1 ? 1.0 : sp(1.3f);
  const double materialFactor = (s.input.pileType == 2 || s.input.pileType == 3) ? sp(1.2f) : 1.0;
  // Depth ratio of the segment top over the embedded length, the same for
  // both ends of the segment.
  const double w = seg.topDepth(j) / s.input.embeddedLength;

  double qc = SegmentConeResistance(s, j);
  for (int r = 2; r >= 1; --r) {
    const double sigmaV = seg.verticalStress(r, j);
    double tau = 0;
    if (sigmaV > 0) {
      // A cone resistance below the loose-sand reference is raised just
      // above it; the raised value carries on to the segment top.
      const double reference = 22.0 * std::sqrt(u.pa * sigmaV);
      if (reference > qc) qc = sp(1.01f) * reference;
      const double dr = std::max(sp(0.200001f), sp(0.4f) * std::log(qc / reference));
      const double densityFactor = sp(2.1f) * std::pow(dr - sp(0.1f), sp(1.7f));
      const double stressFactor = std::pow(sigmaV / u.pa, sp(0.25f));
      tau = w * u.pa * densityFactor * stressFactor * tipFactor * loadingFactor * materialFactor;
    }
    s.side.segmentUnitSide(r, j) = tau;
    s.side.plugUnitFriction(r, j, kNgi) = tau;
  }
  if (u.english) RaiseStressTo(seg, 1, j, kLeastTopStressNgiEnglish);
}

void NgiClay(EngineState& s, int j, const CptUnits& u) {
  SegmentTable& seg = s.seg;
  const double sigmaV = RaiseStressTo(seg, 2, j, kLeastStress);
  const double su = seg.shearStrength(j);
  const double sur = seg.remoldedStrength(j);
  const double pi = seg.plasticIndex(j);
  const double psi = std::max(1e-10, su / sigmaV);
  const double tipFactor = (u.english && TipInsideDiameter(s) >= 1e-5) ? sp(0.8f) + sp(0.2f) * std::sqrt(psi) : 1.0;

  // Plasticity index floored just above 12 for the normally consolidated
  // alpha and the lower bound.
  const double pib = pi <= 12.0 ? sp(12.000001f) : pi;
  const double alphaNc = sp(0.32f) * std::pow(pib - 10.0, sp(0.3f));

  double tau = 0;
  double plug = 0;
  if (psi < sp(0.25f)) {
    const double pia = pi <= 10.0 ? sp(10.000001f) : pi;
    tau = sp(0.08f) * sigmaV * std::pow(pia - 10.0, sp(0.3f));
    plug = std::max(0.0, alphaNc * tipFactor * sur);
  } else if (psi <= 1.0) {
    const double lowerBound = sp(0.06f) * sigmaV * std::pow(pib - 12.0, sp(0.33f));
    const double alpha =
        alphaNc + (psi - sp(0.25f)) * (sp(0.5f) * std::pow(psi, -sp(0.3f)) - alphaNc) / sp(0.75f);
    tau = std::max(lowerBound, su * tipFactor * alpha);
    plug = std::max(lowerBound, alpha * tipFactor * sur);
  } else {
    const double alpha = sp(0.5f) * std::pow(psi, -sp(0.3f));
    tau = su * tipFactor * alpha;
    plug = std::max(0.0, alpha * tipFactor * sur);
  }
  for (int r = 1; r <= 2; ++r) {
    s.side.segmentUnitSide(r, j) = tau;
    s.side.plugUnitFriction(r, j, kNgi) = plug;
  }
}

}  // namespace

void ComputeNgi(EngineState& s) {
  const CptUnits u = CptUnitsOf(s);
  for (int j = 1; j <= s.seg.segmentCount; ++j) {
    if (IsCptSand(s, j)) {
      NgiSand(s, j, u);
    } else {
      NgiClay(s, j, u);
    }
  }
  AccumulateSideResistance(s, SelectionFlagOf(kNgi));
  StoreNodeUnitSide(s, kNgi);
}

}  // namespace tavro
