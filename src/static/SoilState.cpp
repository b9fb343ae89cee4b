#include "static/SoilState.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "output/Messages.h"
#include "static/Charts.h"

namespace tavro {
namespace {

// Friction angle against SPT blow count at an effective vertical stress of
// 0, 20 and 40 psi.
constexpr std::array<ChartPoint, 7> kAngleAt0Psi{{
    {0, 0}, {2, 32}, {4, 34}, {6, 36}, {10, 38}, {15, 42}, {20, 45}}};
constexpr std::array<ChartPoint, 11> kAngleAt20Psi{{
    {6, 30}, {10, 32}, {15, 34}, {20, 36}, {25, 37}, {30, 39}, {35, 40}, {40, 41}, {45, 42},
    {50, 44}, {55, 45}}};
constexpr std::array<ChartPoint, 17> kAngleAt40Psi{{
    {10, 31}, {15, 32}, {20, 34}, {25, 35}, {30, 36}, {35, 36}, {40, 37}, {45, 38}, {50, 39},
    {55, 39}, {60, 40}, {65, 41}, {70, 42}, {75, 42}, {80, 43}, {85, 44}, {90, 44}}};

// Largest friction angle credited to a blow count, at 0 and at 40 psi.
constexpr std::array<ChartPoint, 5> kMaxAngleAt0Psi{{{3, 30}, {4, 32}, {10, 35}, {30, 40}, {60, 43}}};
constexpr std::array<ChartPoint, 5> kMaxAngleAt40Psi{{{3, 25}, {4, 27}, {10, 30}, {30, 35}, {60, 38}}};

// Uncapped angle read from the three stress curves.
double BlowCountAngle(double n, double s) {
  const double c0 = InterpolateChart(kAngleAt0Psi, n);
  const double c20 = InterpolateChart(kAngleAt20Psi, n);
  const double c40 = InterpolateChart(kAngleAt40Psi, n);
  if (s <= 20) {
    if (n < 6) return c0 - (s / 20) * (c0 - 30);
    if (n < 20) return c0 - (s / 20) * (c0 - c20);
    if (n < 55) return c20 + ((20 - s) / 20) * (45 - c20);
    if (n == 55) return c20 - ((s - 20) / 20) * (c20 - c40);
    if (n < 90) return c40 + ((40 - s) / 20) * (45 - c40);
    return 50;
  }
  if (s < 40) {
    if (n <= 6) return 30;
    if (n < 10) return 30 + 0.5 * (n - 6);
    if (n <= 55) return c20 - ((s - 20) / 20) * (c20 - c40);
    if (n < 90) return c40 + ((40 - s) / 20) * (45 - c40);
    return 50;  // n = 90 exactly joins the dense end of the chart
  }
  // 40 psi and above: the 40 psi curve, its end values held.
  return c40;
}

double MaxBlowCountAngle(double n, double s) {
  const double cap0 = InterpolateChart(kMaxAngleAt0Psi, n);
  const double cap40 = InterpolateChart(kMaxAngleAt40Psi, n);
  if (s <= 0) return cap0;
  if (s >= 40) return cap40;
  return cap0 + (s / 40) * (cap40 - cap0);
}

// Diameter-based critical depth of a sand: 10, 15 or 20 diameters by the
// friction angle.
double SandCriticalDepth(double frictionAngle, double diameter) {
  if (frictionAngle < 33) return 10 * diameter;
  if (frictionAngle < 36) return 15 * diameter;
  return 20 * diameter;
}

// Friction angle from the blow count and shear strength from the cone
// resistance where the soil rows leave them 0.
void CompleteSegment(EngineState& s, int j) {
  SegmentTable& seg = s.seg;
  const bool english = s.input.unitSystem == kEnglishUnits;
  const double stress = seg.verticalStress(2, j);
  const double stressPsi = english ? stress * 1000 / 144 : stress / kKpaPerPsi;
  if (seg.frictionAngle(j) < 1e-10 && seg.blowCount(j) > 0) {
    seg.frictionAngle(j) = FrictionAngleFromBlowCount(seg.blowCount(j), stressPsi);
  }
  if (seg.shearStrength(j) < 1e-10) {
    const double cone = english ? seg.coneResistance(j) / 1000 : seg.coneResistance(j);
    seg.shearStrength(j) = cone / 15;
  }
}

void CopySegment(SegmentTable& seg, int from, int to) {
  seg.soilType(to) = seg.soilType(from);
  seg.earthPressureCoeff(to) = seg.earthPressureCoeff(from);
  seg.unitWeight(to) = seg.unitWeight(from);
  seg.frictionAngle(to) = seg.frictionAngle(from);
  seg.bearingFactor(to) = seg.bearingFactor(from);
  seg.maxUnitFriction(to) = seg.maxUnitFriction(from);
  seg.maxUnitBearing(to) = seg.maxUnitBearing(from);
  seg.shearStrength(to) = seg.shearStrength(from);
  seg.remoldedStrength(to) = seg.remoldedStrength(from);
  seg.blowCount(to) = seg.blowCount(from);
  seg.plasticIndex(to) = seg.plasticIndex(from);
  seg.coneResistance(to) = seg.coneResistance(from);
  seg.userUnitFriction(to) = seg.userUnitFriction(from);
  seg.userUnitBearing(to) = seg.userUnitBearing(from);
  seg.lrfdFrictionFactor(to) = seg.lrfdFrictionFactor(from);
  seg.lrfdBearingFactor(to) = seg.lrfdBearingFactor(from);
  seg.tzParamA(to) = seg.tzParamA(from);
  seg.tzParamB(to) = seg.tzParamB(from);
}

// Whole increments in a quotient, truncated; a quotient beyond the range
// of an int (a vanishing increment) counts as a very large number.
int CountOfIncrements(double quotient) {
  if (std::isnan(quotient)) return 0;
  if (quotient >= 1e9) return 1000000000;
  if (quotient <= -1e9) return -1000000000;
  return static_cast<int>(quotient);
}

}  // namespace

int SegmentCountOf(const WorkingInput& input) {
  return CountOfIncrements(input.analysisDepth / input.lengthIncrement + 1e-6);
}

int NodeCountOf(const WorkingInput& input) {
  return CountOfIncrements(input.embeddedLength / input.lengthIncrement + 1e-6) + 1;
}

void SnapThinLayers(WorkingInput& in) {
  const double increment = in.lengthIncrement;
  const double half = 0.5 * increment;
  for (int k = 1; k < in.layerCount; ++k) {
    const double thickness = in.soil(k + 1).depth - in.soil(k).depth;
    if (thickness < half) {
      in.soil(k + 1).depth = in.soil(k).depth;
    } else if (thickness < increment) {
      in.soil(k + 1).depth = in.soil(k).depth + increment;
    }
  }
}

void BuildSegmentTable(EngineState& s) {
  const WorkingInput& in = s.input;
  SegmentTable& seg = s.seg;
  const int n = SegmentCountOf(in);
  if (n < 1 || n > kSegmentLimit) ThrowMessage(MessageId::kSegmentCountUnchecked);
  if (in.layerCount < 1) ThrowMessage(MessageId::kSegmentTableWithoutSoil);
  const bool english = in.unitSystem == kEnglishUnits;
  const double weightScale = english ? 1000.0 : 1.0;  // pcf x ft gives psf; kept in ksf
  const double diameter = in.outsideDiameter / SmallLengthsPerLength(in.unitSystem);
  const double step = in.lengthIncrement * std::cos(in.batterRadians);
  seg.depthStep = step;

  // Segment loop: properties interpolated at mid-depth between the rows
  // above and below; a single forward row search serves the whole column.
  int row = 1;
  double top = 0;
  for (int j = 1; j <= n; ++j) {
    seg.topDepth(j) = top;
    seg.bottomDepth(j) = top + step;
    while (row < in.layerCount && in.soil(row + 1).depth - top <= 1e-6) ++row;
    const SoilLayer& a = in.soil(row);
    const SoilLayer& b = row < in.layerCount ? in.soil(row + 1) : a;  // below the last row: its values
    const double midDepth = top + 0.5 * step;
    const double span = b.depth - a.depth;
    // A segment that straddles the row below its top (rows not on the
    // segment grid, a battered pile) has its mid-depth past that row: it
    // takes that row's values rather than a value extrapolated beyond the
    // layer, which would turn a no-limit row (9999999) into a negative limit.
    const double f = span > 0 ? std::clamp((midDepth - a.depth) / span, 0.0, 1.0) : 0.0;
    const auto at = [&](double SoilLayer::*field) { return a.*field + (b.*field - a.*field) * f; };

    seg.soilType(j) = a.soilType;
    seg.earthPressureCoeff(j) = at(&SoilLayer::earthPressureCoeff);
    if (seg.earthPressureCoeff(j) == 0) seg.earthPressureCoeff(j) = sp(0.8f);
    seg.unitWeight(j) = at(&SoilLayer::unitWeight);
    seg.frictionAngle(j) = at(&SoilLayer::frictionAngle);
    seg.bearingFactor(j) = at(&SoilLayer::bearingFactor);
    seg.maxUnitFriction(j) = at(&SoilLayer::maxUnitFriction);
    seg.maxUnitBearing(j) = at(&SoilLayer::maxUnitBearing);
    seg.shearStrength(j) = at(&SoilLayer::shearStrength);
    seg.remoldedStrength(j) = at(&SoilLayer::remoldedStrength);
    seg.blowCount(j) = at(&SoilLayer::blowCount);
    seg.plasticIndex(j) = at(&SoilLayer::plasticIndex);
    seg.coneResistance(j) = at(&SoilLayer::coneResistance);
    seg.lrfdFrictionFactor(j) = at(&SoilLayer::lrfdFrictionFactor);
    seg.lrfdBearingFactor(j) = at(&SoilLayer::lrfdBearingFactor);
    seg.tzParamA(j) = at(&SoilLayer::tzParamA);
    seg.tzParamB(j) = at(&SoilLayer::tzParamB);
    seg.userUnitFriction(j) = at(&SoilLayer::userUnitFriction);
    seg.userUnitBearing(j) = at(&SoilLayer::userUnitBearing);
    if (english) {
      // psf to ksf, reduced for tension
      seg.userUnitFriction(j) = seg.userUnitFriction(j) * in.tensionReductionFactor / 1000;
      seg.userUnitBearing(j) = seg.userUnitBearing(j) * in.tensionReductionFactor / 1000;
    }
    top += step;
  }

  seg.segmentCount = n;
  seg.nodeCount = NodeCountOf(in);
  seg.criticalDepth = in.criticalDepthMethod == 1 ? 0.0 : in.criticalDepth;

  // Effective vertical stress, handed down from segment to segment.
  seg.verticalStress(1, 1) = 0;
  seg.verticalStress(2, 1) = step * seg.unitWeight(1) / weightScale;
  CompleteSegment(s, 1);
  seg.limitedStress(1, 1) = 0;
  seg.limitedStress(2, 1) = seg.verticalStress(2, 1);
  if (n >= 2) seg.verticalStress(1, 2) = seg.verticalStress(2, 1);

  // Method 1 takes the critical depth at the first segment bottom whose
  // stress passes 3.5 ksf (167.58 kPa).
  const double criticalStress = english ? 3.5 : sp(167.58f);
  double zc = 0;  // running diameter-based critical depth of the sands
  for (int j = 2; j <= n; ++j) {
    seg.verticalStress(2, j) =
        seg.verticalStress(1, j) + (seg.bottomDepth(j) - seg.topDepth(j)) * seg.unitWeight(j) / weightScale;
    CompleteSegment(s, j);
    if (in.criticalDepthMethod == 1 && seg.criticalDepth < 1e-5 && seg.verticalStress(2, j) > criticalStress) {
      seg.criticalDepth = seg.bottomDepth(j);
    }
    if (IsSand(seg.soilType(j))) zc = SandCriticalDepth(seg.frictionAngle(j), diameter);
    if (j < n) seg.verticalStress(1, j + 1) = seg.verticalStress(2, j);
  }

  // Stress limited at the critical depth: below it, the stress at the
  // critical depth, extended from the top of the segment above with that
  // segment's unit weight.
  for (int j = 2; j <= n; ++j) {
    if (IsSand(seg.soilType(j))) zc = SandCriticalDepth(seg.frictionAngle(j), diameter);
    if (in.criticalDepthMethod > 0) zc = seg.criticalDepth;
    if (seg.bottomDepth(j) < zc) {
      seg.limitedStress(2, j) = seg.verticalStress(2, j);
    } else {
      int k = 2;
      while (k < j && seg.bottomDepth(k) < zc) ++k;
      if (k == 2) {
        seg.limitedStress(2, j) = (zc - seg.topDepth(1)) * seg.unitWeight(1) / weightScale;
      } else {
        seg.limitedStress(2, j) =
            seg.verticalStress(1, k - 1) + (zc - seg.topDepth(k - 1)) * seg.unitWeight(k - 1) / weightScale;
      }
    }
    if (j < n) seg.limitedStress(1, j + 1) = seg.limitedStress(2, j);
  }
  if (n >= 2) seg.limitedStress(1, 2) = seg.limitedStress(2, 1);

  // Past the last segment: the deepest soil state, stresses held.
  for (int j = n + 1; j <= kMaxSegments; ++j) {
    seg.topDepth(j) = seg.bottomDepth(j - 1);
    seg.bottomDepth(j) = seg.topDepth(j) + step;
    CopySegment(seg, n, j);
    seg.verticalStress(1, j) = seg.verticalStress(2, j) = seg.verticalStress(2, n);
    seg.limitedStress(1, j) = seg.limitedStress(2, j) = seg.limitedStress(2, n);
  }
}

double FrictionAngleFromBlowCount(double n, double stressPsi) {
  const double angle = BlowCountAngle(n, stressPsi);
  const double cap = MaxBlowCountAngle(n, stressPsi);
  return angle < cap ? angle : cap;
}

}  // namespace tavro
