#include "static/EndBearing.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "static/Charts.h"
#include "static/ConeResistance.h"

namespace tavro {
namespace {

// Atmospheric pressure of the end-bearing rules: ksf or kPa.
double AtmosphericPressure(bool english) { return english ? sp(2.1168f) : 100.0; }

// A user limit Q applies when it was given (not the no-limit sentinel) and
// is above 0.001; a 0 means no limit for these methods.
double LimitByUserValue(double q, double limit) {
  if (limit != kNoLimit && limit > 0.001) return std::min(q, limit);
  return q;
}

// API RP 2A limiting unit end bearing against Nq (each range includes its
// upper end), ksf or kPa.
double ApiEndBearingLimit(double nq, bool english) {
  if (english) {
    if (nq <= 8) return 40;
    if (nq <= 12) return 40 + 5 * (nq - 8);
    if (nq <= 20) return 60 + 5 * (nq - 12);
    if (nq <= 40) return 100 + 5 * (nq - 20);
    if (nq <= 50) return 200 + 5 * (nq - 40);
    return 250;
  }
  if (nq <= 8) return 1900;
  if (nq <= 12) return 1900 + 250 * (nq - 8);
  if (nq <= 20) return 2900 + sp(237.5f) * (nq - 12);
  if (nq <= 40) return 4800 + 240 * (nq - 20);
  if (nq <= 50) return 9600 + 240 * (nq - 40);
  return 12000;
}

// Stresses captured by the USACE rule once the tip passes the critical
// depths of 10, 15 and 20 diameters; they carry down the column.
struct UsaceCapture {
  double z10 = 0, z15 = 0, z20 = 0;  // critical depths tested at the segment top
  double s = 0, s15 = 0, s20 = 0;
};

struct Bearing {
  double top = 0;
  double bottom = 0;
};

Bearing SandEndBearing(const EngineState& s, int method, int j, double nq, UsaceCapture& usace) {
  const WorkingInput& in = s.input;
  const SegmentTable& seg = s.seg;
  const bool english = in.unitSystem == kEnglishUnits;
  const double pa = AtmosphericPressure(english);
  const double sigma1 = seg.verticalStress(1, j);
  const double sigma2 = seg.verticalStress(2, j);
  const double phi = seg.frictionAngle(j);
  const double limit = seg.maxUnitBearing(j);
  const double d = in.outsideDiameter;  // in or mm
  const double di = in.enhancedInsideDiameter;
  Bearing q;
  switch (method) {
    case kFhwa: {
      if (d <= 0) return q;
      const double diameter = d / SmallLengthsPerLength(in.unitSystem);
      const double nqPrime = FhwaAlphaFactor(phi, in.embeddedLength / diameter) * FhwaBearingFactor(phi);
      const double tipLimit = english ? 2 * FhwaTipLimit(phi) : 2 * FhwaTipLimit(phi) * kKpaPerKsf;
      const double cap = english ? 3.1328320103127485 : 150.0;  // 150 kPa
      const double qLimit = std::min(tipLimit, limit);
      q.top = std::min(nqPrime * std::min(sigma1, cap), qLimit);
      q.bottom = std::min(nqPrime * std::min(sigma2, cap), qLimit);
      return q;
    }
    case kUsace: {
      const double nqUsace = UsaceBearingFactor(phi);
      const double z = (j - 1) * seg.depthStep;
      const double captured = seg.limitedStress(2, j);
      if (phi <= 33 && usace.z10 < z && usace.s < 1e-5) usace.s = captured;
      if (phi > 33 && usace.z15 < z) {
        if (phi <= 36 && usace.s15 < 1e-5) usace.s15 = captured;
        usace.s = usace.s15;
      }
      if (phi > 36 && usace.z20 < z) {
        if (usace.s20 < 1e-5) usace.s20 = captured;
        usace.s = usace.s20;
      }
      q.top = nqUsace * sigma1;
      q.bottom = nqUsace * sigma2;
      if (usace.s > 1e-5 && usace.s < sigma2) q.top = q.bottom = nqUsace * usace.s;
      q.top = LimitByUserValue(q.top, limit);
      q.bottom = LimitByUserValue(q.bottom, limit);
      return q;
    }
    case kLambda:
    case kApi: {
      const double qLimit = limit != kNoLimit ? limit : ApiEndBearingLimit(nq, english);
      q.top = std::min(nq * sigma1, qLimit);
      q.bottom = std::min(nq * sigma2, qLimit);
      return q;
    }
    case kNgi: {
      // Relative density from the cone resistance; no finite value where the
      // cone resistance or the stress is 0, which bear nothing.
      const double qc = EndBearingConeResistance(s, j);
      const bool closed = di <= 1e-4;
      const auto ngi = [&](double sigma) {
        if (qc <= 0 || sigma <= 0) return 0.0;
        const double dr = sp(0.4f) * std::log(qc / (22 * std::sqrt(pa * sigma)));
        return closed ? sp(0.8f) * qc / (1 + dr * dr) : sp(0.7f) * qc / (1 + 3 * dr * dr);
      };
      q.top = LimitByUserValue(ngi(sigma1), limit);
      q.bottom = LimitByUserValue(ngi(sigma2), limit);
      return q;
    }
    case kIcpMtd: {
      if (d <= 0) return q;
      const double qc = EndBearingConeResistance(s, j);
      const double dmm = english ? d * kMillimetresPerInch : d;
      const double scale = std::log10(dmm / 36);  // cone diameter 36 mm
      double qb;
      if (di >= 1e-4) {
        qb = qc * (sp(0.5f) - sp(0.25f) * scale);
        if (dmm > 900) qb = std::max(qb, sp(0.15f) * qc);
        if (in.plugCondition == 2) qb = qc;
      } else {
        qb = qc * (1 - sp(0.5f) * scale);
        if (dmm > 900) qb = std::max(qb, sp(0.3f) * qc);
      }
      q.top = q.bottom = LimitByUserValue(qb, limit);
      return q;
    }
    case kFugro: {
      const double qc = EndBearingConeResistance(s, j);
      if (d <= 0 || qc <= 0) return q;
      const double ratio = di / d;
      const double areaRatio = std::max(0.0, 1 - ratio * ratio);
      const double qb = sp(8.5f) * pa * std::sqrt(qc / pa) * std::pow(areaRatio, sp(0.25f));
      q.top = q.bottom = LimitByUserValue(qb, limit);
      return q;
    }
    case kUwa: {
      if (d <= 0) return q;
      const double qc = EndBearingConeResistance(s, j);
      const double diMetres = english ? di * kMetresPerInch : di / 1000;
      const double ffr = std::min(1.0, std::pow(std::max(0.0, diMetres) / sp(1.5f), sp(0.2f)));
      const double ratio = di / d;
      const double areaRatio = 1 - ffr * ratio * ratio;
      double qb = qc * (sp(0.15f) + sp(0.45f) * areaRatio);
      const bool fullBase = di < 1e-4 || in.plugCondition == 1;
      qb = std::max(qb, (fullBase ? sp(0.3f) : sp(0.15f)) * qc);
      q.top = q.bottom = LimitByUserValue(qb, limit);
      return q;
    }
    default:
      return q;
  }
}

// Cohesive soil: 9 su, or the ICP/MTD clay rule on the cone resistance for
// methods 6 to 8.
Bearing ClayEndBearing(const EngineState& s, int method, int j) {
  const WorkingInput& in = s.input;
  double qb = 9 * s.seg.shearStrength(j);
  if ((method == kIcpMtd || method == kFugro || method == kUwa) && (in.drainedClay == 0 || in.drainedClay == 1)) {
    const double qc = EndBearingConeResistance(s, j);
    const bool drained = in.drainedClay == 1;
    if (in.enhancedInsideDiameter < 1e-6 || in.plugCondition == 1) {
      if (in.plugCondition == 1) {
        qb = (drained ? sp(0.65f) : sp(0.4f)) * qc;
      } else {
        qb = (drained ? sp(1.3f) : sp(0.8f)) * qc;
      }
    } else if (in.plugCondition == 2) {
      qb = drained ? sp(1.6f) * qc : qc;
    }
  }
  const double limit = s.seg.maxUnitBearing(j);
  if (limit != kNoLimit) qb = std::min(qb, limit);
  return Bearing{qb, qb};
}

}  // namespace

double EndBearingConeResistance(const EngineState& s, int j) {
  // The profile is read at the segment's top vertical depth, and the
  // blow-count correlation takes 2.8 atmospheres of 2.1168 ksf in English.
  if (const std::optional<double> qc = MeasuredConeResistance(s, j, (j - 1) * s.seg.depthStep)) return *qc;
  return sp(2.8f) * s.seg.blowCount(j) * AtmosphericPressure(s.input.unitSystem == kEnglishUnits);
}

void ComputeUnitEndBearing(EngineState& s, int method) {
  const WorkingInput& in = s.input;
  SegmentTable& seg = s.seg;
  const double diameter = in.outsideDiameter / SmallLengthsPerLength(in.unitSystem);

  UsaceCapture usace;
  if (in.criticalDepthMethod == 1 || in.criticalDepthMethod == 2) {
    usace.z10 = usace.z15 = usace.z20 = seg.criticalDepth;
  } else {
    usace.z10 = 10 * diameter + 1;
    usace.z15 = 15 * diameter + 1;
    usace.z20 = 20 * diameter + 1;
  }

  for (int j = 1; j <= seg.segmentCount; ++j) {
    Bearing q;
    if (IsSand(seg.soilType(j))) {
      if (method == kUserMethod) continue;
      // A bearing factor left 0 is estimated from the API chart.
      const double given = seg.bearingFactor(j);
      q = SandEndBearing(s, method, j, given == 0 ? ApiBearingFactor(seg.frictionAngle(j) - 5) : given, usace);
    } else {
      q = ClayEndBearing(s, method, j);
    }
    s.side.unitEndBearing(1, j) = q.top;
    s.side.unitEndBearing(2, j) = q.bottom;
  }
}

}  // namespace tavro
