/*
 * Shared steps of the CPT-based methods. CptUnitsOf derives the unit constants from the unit
 * system on every call. The segment helpers place a 1-based segment along the pile and against the
 * tip. MtdClayFriction writes a clay segment's unit side resistance at both its ends, using the
 * interface angle from plasticity index, the sensitivity and the friction fatigue.
 * AccumulateSideResistance then interpolates those segment values to the nodes, integrates them by
 * trapezoids over the shaft perimeter and hands the increments to SumSideIncrements;
 * StoreNodeUnitSide copies the node values into the capacity arrays for a method.
 */
#include "cpt/CommonFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "engine/SoilType.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/RunLog.h"
#include "static/Charts.h"
#include "static/ConeResistance.h"
#include "static/DepthSearch.h"
#include "static/SideSums.h"

namespace tavro {

namespace {

// Atmospheric pressure: 100 kPa, or 100 / 47.88 ksf in single precision.
constexpr double kPaEnglish = 2.088554620742798;
constexpr double kPaSi = 100.0;

// Pile-clay interface friction angle (degrees) against plasticity index (%).
constexpr std::array<ChartPoint, 17> kInterfaceAngle{{
    {0, 34}, {5, 32}, {10, 29}, {15, 27}, {20, 24.5f}, {25, 22.5f}, {30, 20}, {35, 18.5f}, {40, 17},
    {45, 15.2f}, {50, 14.7f}, {55, 13}, {60, 12.3f}, {65, 11.5f}, {70, 10}, {75, 9.2f}, {80, 8.5f}}};

// Smallest equivalent radius, in/mm, for a tip section without a wall.
constexpr double kMinEquivalentRadius = 1e-5;

}  // namespace

// conePerBlow is 2.8 atmospheres in single precision, so 280 kPa per blow in SI.
CptUnits CptUnitsOf(const EngineState& s) {
  CptUnits u;
  u.english = s.input.unitSystem == kEnglishUnits;
  u.pa = u.english ? kPaEnglish : kPaSi;
  u.smallPerLength = SmallLengthsPerLength(s.input.unitSystem);
  u.conePerBlow = sp(2.8f) * u.pa;
  return u;
}

bool IsCptSand(const EngineState& s, int j) { return IsSand(s.seg.soilType(j)); }

// Segment 1 starts at 0; segment 3 starts two increments down.
double AlongPileLength(const EngineState& s, int j) { return (j - 1) * s.input.lengthIncrement; }

// Multiplied by smallPerLength, so it is in the same small unit as the diameters used in
// EquivalentRadius.
double DistanceToTip(const EngineState& s, int j) {
  return (s.input.embeddedLength - AlongPileLength(s, j)) * CptUnitsOf(s).smallPerLength;
}

// The tolerance makes a segment that starts at the tip count as not above it.
bool IsAboveTip(const EngineState& s, int j) {
  return s.input.embeddedLength - AlongPileLength(s, j) > kDepthTolerance;
}

double TipInsideDiameter(const EngineState& s) { return s.input.enhancedInsideDiameter; }

// A tip inside diameter of 1e-5 or less counts as closed.
bool IsOpenTip(const EngineState& s) { return TipInsideDiameter(s) > 1e-5; }

// sqrt((d² - di²) / 4): a closed tip gives d/2, and d = 24 with di = 22 gives sqrt(23), about
// 4.80. The floor keeps the friction fatigue ratio finite when there is no wall.
double EquivalentRadius(const EngineState& s) {
  const double d = s.input.outsideDiameter;
  const double di = TipInsideDiameter(s);
  const double annulus = (d * d - di * di) / 4.0;
  return annulus > kMinEquivalentRadius * kMinEquivalentRadius ? std::sqrt(annulus) : kMinEquivalentRadius;
}

// Keeps a fractional exponent away from zero or negative bases.
double PowerOrZero(double x, double p) { return x > 0 ? std::pow(x, p) : 0.0; }

double SegmentConeResistance(const EngineState& s, int j) {
  // The profile is read at the segment's top along the pile (not at its
  // vertical depth as the end bearing reads it), and the blow-count
  // correlation takes 2.8 atmospheres of 100 kPa (100 / 47.88 ksf).
  if (const std::optional<double> qc = MeasuredConeResistance(s, j, AlongPileLength(s, j))) return *qc;
  // Without a measured value, the segment's blow count times conePerBlow stands for the cone
  // resistance.
  return s.seg.blowCount(j) * CptUnitsOf(s).conePerBlow;
}

double InterfaceAngleFromPI(double plasticIndex) { return InterpolateChart(kInterfaceAngle, plasticIndex); }

void CheckPlasticIndex(EngineState& s, int j, int method) {
  // A negative plasticity index means none was given; a warning goes both to the report sections
  // and to the message log.
  if (s.seg.plasticIndex(j) >= 0) return;
  const std::string text = ComposeMessage(MessageId::kMissingPlasticIndex);
  s.record.sections.emplace_back(ReportSection::Kind::kWarning, 0, text);
  RecordMessage(s, MessageId::kMissingPlasticIndex, text, Severity::kWarning, method, s.seg.topDepth(j));
}

void MtdClayFriction(EngineState& s, int j, int method) {
  const CptUnits u = CptUnitsOf(s);
  SegmentTable& seg = s.seg;
  if (!u.english) RaiseStressTo(seg, 2, j, kLeastStress);

  CheckPlasticIndex(s, j, method);
  const double delta = InterfaceAngleFromPI(seg.plasticIndex(j));

  // Friction fatigue: the ratio of the distance to the tip to the
  // equivalent radius, never taken below 8.
  const double ratio = DistanceToTip(s, j) / EquivalentRadius(s);
  // The warning is given only above the tip; the ratio is clamped to 8 in either case.
  if (IsAboveTip(s, j) && ratio < 8.0) {
    const std::string text = ComposeMessage(MessageId::kShortTipDistance);
    s.record.sections.emplace_back(ReportSection::Kind::kWarning, 0, text);
    RecordMessage(s, MessageId::kShortTipDistance, text, Severity::kWarning, method, s.seg.topDepth(j));
  }
  const double hR = std::max(8.0, ratio);

  // Sensitivity su / sur; without both strengths it is taken as 1.
  const double su = seg.shearStrength(j);
  const double sur = seg.remoldedStrength(j);
  // For example, su = 2 and sur = 1 give log10(2), about 0.301, so the first factor of kc is 2 -
  // 0.625 × 0.301, about 1.81.
  const double sensitivityTerm = (su > 0 && sur > 0) ? std::log10(su / sur) : 0.0;

  // The blow count raised to 0.42, or 0 when it is not positive.
  const double ysrTerm = PowerOrZero(seg.blowCount(j), sp(0.42f));
  const double kc = (2.0 - sp(0.625f) * sensitivityTerm) * ysrTerm * std::pow(hR, sp(-0.2f));
  const double tanDelta = std::tan(delta / kDegreesPerRadian);
  // r = 1 and r = 2 are the segment's top and bottom, each with its own vertical stress; the same
  // value goes to the segment side array and to this method's plug friction.
  for (int r = 1; r <= 2; ++r) {
    const double tau = sp(0.8f) * kc * seg.verticalStress(r, j) * tanDelta;
    s.side.segmentUnitSide(r, j) = tau;
    s.side.plugUnitFriction(r, j, method) = tau;
  }
}

// π d, divided by smallPerLength to bring the diameter's small unit back to lengths.
double ShaftPerimeter(const EngineState& s) {
  return kPi * s.input.outsideDiameter / CptUnitsOf(s).smallPerLength;
}

int EmbeddedIncrements(const EngineState& s) {
  // The 1e-6 keeps a quotient such as 29.9999999 from truncating to 29.
  return static_cast<int>(s.input.embeddedLength / s.input.lengthIncrement + 1e-6);
}

void InterpolateNodeUnitSide(EngineState& s) {
  SideArrays& side = s.side;
  const int n = EmbeddedIncrements(s);
  side.nodeDepth(1) = 0;
  const SegmentDepths depths(s.seg);
  for (int k = 1; k <= n + 1; ++k) {
    const double z = side.nodeDepth(k);
    // Nodes shallower than the zero friction length get 0. Deeper ones are interpolated within
    // their segment by offset over height, and a segment of zero height gives its top value.
    if (z - s.input.zeroFrictionLength > -1e-6) {
      const SegmentPosition p = depths.Locate(z);
      const double top = side.segmentUnitSide(1, p.segment);
      const double bottom = side.segmentUnitSide(2, p.segment);
      side.nodeUnitSide(k) = p.height == 0 ? top : top + (bottom - top) / p.height * p.offset;
    } else {
      side.nodeUnitSide(k) = 0;
    }
    // The next node's depth is set before the next pass reads it; after the loop all depths are
    // rewritten as (k - 1) × depthStep.
    side.nodeDepth(k + 1) = static_cast<double>(static_cast<float>(k)) * s.seg.depthStep;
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
  side.transferUnitSide(1) = side.nodeUnitSide(1);
  for (int k = 2; k <= n + 1; ++k) {
    side.transferUnitSide(k) = side.nodeUnitSide(k);
    // Trapezoid rule: with an increment of 1, a perimeter of 6.28 and unit values of 1 and 2, the
    // increment is 0.5 × 1 × 6.28 × 3 = 9.42; node 1 adds nothing.
    side.sideIncrement(k) =
        0.5 * s.input.lengthIncrement * perimeter * (side.nodeUnitSide(k - 1) + side.nodeUnitSide(k));
  }
  // All n + 1 node increments go to the summing step under the method that the selection flag maps
  // to.
  SumSideIncrements(s.capacity, s.seg, MethodOfSelectionFlag(selectionFlag), n + 1, side.sideIncrement);
}

void StoreNodeUnitSide(EngineState& s, int method) {
  // Copies nodeCount node values into this method's column of the capacity arrays.
  for (int k = 1; k <= s.seg.nodeCount; ++k) s.capacity.nodeUnitSideResistance(method, k) = s.side.nodeUnitSide(k);
}

}  // namespace tavro
