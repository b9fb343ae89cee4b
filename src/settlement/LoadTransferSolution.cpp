/*
 * Turns the section data and the t-z and tip curves into a load-settlement curve.
 * RunLoadSettlement fills s.sections, checks it, builds the curves and the tip curve, then builds
 * one PileModel and solves it once per tip movement. Elements are numbered from the tip upward,
 * and SolvePile carries load and movement through them from the tip to the head. Each solution
 * appends a distribution to s.record.loadTransfer and a row to s.loadSettlement, so both keep the
 * order of the movement list.
 */
#include "settlement/LoadTransferSolution.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "input/InputModel.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/RunLog.h"
#include "settlement/LoadSettlement.h"
#include "settlement/TzCurves.h"

namespace tavro {
namespace {

// Smallest section area taken as given (in2 or m2); below it the next rule.
constexpr double kSmallestArea = 1e-5;

// Built-in tip movements, inches.
constexpr int kBuiltInMovementCount = 13;
constexpr double kBuiltInMovements[kBuiltInMovementCount] = {
    sp(0.0001f), sp(0.001f), sp(0.005f), sp(0.01f), sp(0.02f), sp(0.05f), sp(0.08f),
    sp(0.1f),    sp(0.2f),   sp(0.5f),   sp(0.8f),  1,         2};


// Whole pile length (stickup and embedded) in working length.
double PileLength(const EngineState& s) {
  const double stickup = HasStickup(s) ? s.input.stickupLength : 0.0;
  return (stickup + s.input.embeddedLength) * WorkingUnitsOf(s).length;
}

// Distance along the pile from the head to the mid-point of element e of
// ninc, the elements numbered from the tip upward.
double ElementMidDistance(double length, int ninc, int e) {
  // Example: length 100 and ninc 10 give h 10; element 1 lies at 95 from the head, next to the
  // tip, and element 10 lies at 5.
  const double h = length / ninc;
  return length - (e - 1) * h - h / 2;
}

}  // namespace

void BuildSectionTable(EngineState& s) {
  const WorkingUnits u = WorkingUnitsOf(s);
  const WorkingInput& in = s.input;
  SectionTable& table = s.sections;
  const double modulus = in.elasticModulus;

  // A user table of at least one point takes precedence over any single area. Each stiffness is
  // the tabulated area times the modulus, and distances are scaled to working length.
  if (in.areaOption >= 2 && in.areaPointCount >= 1) {
    table.singleSection = false;
    table.pointCount = in.areaPointCount;
    for (int j = 1; j <= in.areaPointCount; ++j) {
      table.distance(j) = in.areaDistance(j) * u.length;
      table.stiffness(j) = in.areaValue(j) * modulus;
    }
    return;
  }

  double area = 0;
  // In English units the tip area is multiplied by 144 before it is compared with kSmallestArea.
  const double tipArea = u.english ? in.tipArea * 144 : in.tipArea;
  // The single area is chosen in this order: section area, then tip area, then the annulus of the
  // outside and inside diameters (d 12 and di 0 give about 113.1).
  if (in.sectionArea > kSmallestArea) {
    area = in.sectionArea;
  } else if (tipArea > kSmallestArea) {
    area = tipArea;
  } else {
    const double d = in.outsideDiameterWorking;
    const double di = in.insideDiameterWorking;
    area = kQuarterPi * (d * d - di * di);
  }
  table.singleSection = true;
  table.pointCount = 2;
  table.distance(1) = 0;
  table.stiffness(1) = area * modulus;
  table.distance(2) = PileLength(s);
  table.stiffness(2) = area * modulus;
}

double SectionStiffnessAt(const EngineState& s, double x) {
  const SectionTable& t = s.sections;
  auto between = [&](int a, int b) {
    return t.stiffness(a) + (x - t.distance(a)) * (t.stiffness(b) - t.stiffness(a)) / (t.distance(b) - t.distance(a));
  };
  // Interpolation is linear: points (0, 100) and (10, 200) give 140 at x 4. Before the first point
  // the line through points 1 and 2 is extended; beyond the last point its stiffness holds.
  if (t.pointCount <= 1) return t.stiffness(1);
  if (t.singleSection || x <= t.distance(2)) {
    // Two coincident first points: the first point's stiffness down to there.
    if (t.distance(1) == t.distance(2)) return t.stiffness(1);
    return between(1, 2);
  }
  for (int j = 3; j <= t.pointCount; ++j) {
    // The first point at or beyond x: the point before lies above x.
    if (t.distance(j) >= x) return between(j - 1, j);
  }
  return t.stiffness(t.pointCount);
}

SolutionCurveLocator::SolutionCurveLocator(const TzCurveSet& curves, int last)
    : curves_(&curves), last_(std::max(last, 1)), hint_(std::max(last, 1)) {
  // Any pair out of order switches Locate to scanning from curve 1 on every call. A NaN depth
  // counts as out of order, because the comparison then fails.
  for (int i = 1; i < last_; ++i) {
    if (!(curves.curves(i).curveDepth <= curves.curves(i + 1).curveDepth)) increasing_ = false;
  }
}

bool SolutionCurveLocator::Stops(int i, double depth) const {
  const double curveDepth = curves_->curves(i).curveDepth;
  return curveDepth > depth || curveDepth == depth || i == last_;
}

int SolutionCurveLocator::Locate(double depth) {
  int i = 1;
  if (increasing_) {
    // On increasing curve depths a curve that stops the scan is followed by
    // curves that stop it too, so the first one is found by walking from
    // the previous answer.
    i = hint_;
    // The hint starts at last_, and element depths fall from the tip to the head, so successive
    // calls walk down a few curves at most. Example: curve depths 0, 5, 10 and depth 3: curve 3
    // stops, curve 2 (5 > 3) stops and curve 1 does not, so i is 2. Curve last_ always stops, so
    // upward walks end there.
    if (Stops(i, depth)) {
      while (i > 1 && Stops(i - 1, depth)) --i;
    } else {
      while (!Stops(i, depth)) ++i;
    }
  } else {
    while (!Stops(i, depth)) ++i;
  }
  hint_ = i;
  return i;
}

DepthSpring SolutionCurveLocator::SpringAt(double depth) {
  const int i = Locate(depth);
  const TzCurve& curve = curves_->curves(i);
  if (curve.curveDepth > depth) {
    if (i == 1) return DepthSpring::None();
    return DepthSpring::Between(curves_->curves(i - 1), curve, depth);
  }
  return DepthSpring::Single(curve);
}

void CheckSectionStiffness(const EngineState& s, int ninc) {
  ninc = std::max(ninc, 2);
  const WorkingUnits u = WorkingUnitsOf(s);
  const double length = PileLength(s);
  for (int e = 1; e <= ninc; ++e) {
    const double distance = ElementMidDistance(length, ninc, e);
    const double stiffness = SectionStiffnessAt(s, distance);
    // A NaN stiffness fails both tests and is refused like zero. The message gives the distance in
    // input length (FT. or M.).
    if (stiffness > 0 && std::isfinite(stiffness)) continue;
    ThrowMessage(MessageId::kAxialStiffnessNotPositive,
                 {s.control.inputFileName, TrimmedField(FormatE(stiffness, 12, 4)),
                  TrimmedField(FormatF(distance / u.length, 14, 3)), u.english ? "FT." : "M."});
  }
}

PileModel BuildPileModel(const EngineState& s, int ninc) {
  ninc = std::max(ninc, 2);
  // Checked again here, so the model is never built on a non-positive EA, even when it is built
  // outside RunLoadSettlement.
  CheckSectionStiffness(s, ninc);
  const WorkingUnits u = WorkingUnitsOf(s);
  PileModel pile(s.tipCurve);
  const double length = PileLength(s);
  const double cosine = std::cos(s.input.batterRadians);
  const double h = length / ninc;
  // hv is the vertical share of h on a battered pile. Curve lookups use vertical depths; stiffness
  // and the zero-friction length use distances along the pile.
  const double hv = length * cosine / ninc;
  const double zeroFriction = s.input.zeroFrictionLength * u.length;
  pile.elementLength = h;
  pile.sideArea = kPiFourDecimals * s.input.outsideDiameterWorking * h;
  pile.elements.resize(static_cast<size_t>(ninc));

  // Only curves 1..ninc - 1 are used; an element deeper than the last of them takes that curve
  // alone.
  SolutionCurveLocator locator(s.curves, ninc - 1);
  for (int e = 1; e <= ninc; ++e) {
    PileElement& element = pile.elements[static_cast<size_t>(e - 1)];
    element.distance = ElementMidDistance(length, ninc, e);
    element.depth = length * cosine - (e - 1) * hv - hv / 2;
    element.stiffness = SectionStiffnessAt(s, element.distance);
    // Elements whose mid-point lies within the zero-friction length from the head get no side
    // spring and transfer no load.
    element.side = element.distance < zeroFriction ? DepthSpring::None() : locator.SpringAt(element.depth);
  }
  return pile;
}

LoadSettlementRow SolvePile(const PileModel& pile, double zt, std::vector<ElementResult>& results) {
  const double h = pile.elementLength;
  results.resize(pile.elements.size());
  const LoadTransferSpring& tip = pile.tip;
  // The tip spring gives the starting load, and zt is the bottom movement of element 1. Each
  // element's top load and movement become the bottom values of the next element.
  double load = tip.ResistanceAt(zt);
  double movement = zt;
  LoadSettlementRow row;
  row.tipLoad = load;
  row.tipMovement = zt;

  for (size_t e = 0; e < pile.elements.size(); ++e) {
    const PileElement& element = pile.elements[e];
    const LoadTransferSpring& side = element.side;
    const double ea = element.stiffness;
    ElementResult& result = results[e];
    double trial = movement;
    double topLoad = load;
    double topMovement = movement;
    result.converged = false;
    result.iterations = 0;
    while (result.iterations < kMaxElementIterations) {
      ++result.iterations;
      const double transfer = pile.sideArea * side.ResistanceAt(trial);
      result.midLoad = load + 0.5 * transfer;
      topLoad = load + transfer;
      // Example: bottom load 100, transfer 20, h 10 and EA 1000 give a mid load of 110, a top load
      // of 120, a top movement of bottom + 1.1 and a mid movement of bottom + 0.525.
      topMovement = movement + h * result.midLoad / ea;
      // Shortening of the lower half under the mean of its bottom and mid loads.
      result.midMovement = movement + ((load + topLoad) * 0.5 + load) * (0.25 * h) / ea;
      if (std::fabs(result.midMovement - trial) <= kMovementTolerance) {
        result.converged = true;
        break;
      }
      // Without convergence the loop ends at kMaxElementIterations, and the last iterate is kept
      // with converged false.
      trial = result.midMovement;
    }
    load = topLoad;
    movement = topMovement;
  }
  row.topLoad = load;
  row.topMovement = movement;
  return row;
}

LoadSettlementRow SolveForTipMovement(EngineState& s, const PileModel& pile, double zt) {
  const WorkingUnits u = WorkingUnitsOf(s);
  std::vector<ElementResult> results;
  const LoadSettlementRow row = SolvePile(pile, zt, results);
  LoadDistribution distribution;
  distribution.tipMovement = zt;
  distribution.elements.reserve(results.size());
  for (size_t e = 0; e < results.size(); ++e) {
    const ElementResult& result = results[e];
    // Distance and load are converted to output units; the mid movement stays in working length.
    distribution.elements.push_back(
        {pile.elements[e].distance / u.length, result.midLoad / u.force, result.midMovement, result.converged});
    if (!result.converged) {
      const std::string text = ComposeMessage(MessageId::kLoadTransferNotConverged,
                                              {FormatE(zt, 10, 3), FormatI(static_cast<int64_t>(e) + 1, 4)});
      RecordMessage(s, MessageId::kLoadTransferNotConverged, text, Severity::kWarning, s.transfer.method);
    }
  }
  s.record.loadTransfer.distributions.push_back(std::move(distribution));
  return row;
}

TipMovementList BuildTipMovementList(const EngineState& s) {
  TipMovementList list;
  if (s.input.settlementListSwitch == 1) {
    // A negative count gives an empty list. User movements are taken without unit conversion.
    list.count = std::max(0, s.input.settlementCount);
    for (int m = 1; m <= list.count; ++m) list.movement(m) = s.input.settlementList(m);
    return list;
  }
  const WorkingUnits u = WorkingUnitsOf(s);
  list.count = kBuiltInMovementCount;
  for (int m = 1; m <= list.count; ++m) list.movement(m) = u.FromInches(kBuiltInMovements[m - 1]);
  return list;
}

void RunLoadSettlement(EngineState& s) {
  // The axial stiffness along the pile comes from the input alone: a section
  // that gives none is refused before the section is begun.
  const int ninc = std::max(s.capacity.resultRowCount, 2);
  BuildSectionTable(s);
  CheckSectionStiffness(s, ninc);

  LoadTransferResult& out = s.record.loadTransfer;
  out.computed = true;
  out.method = SelectionFlagOf(s.transfer.method);
  out.reducedFriction = s.input.reducedFrictionForLoadTransfer == 1;
  s.record.sections.emplace_back(ReportSection::Kind::kLoadSettlement);

  BuildListingCurves(s);
  RecordListedCurves(s);

  BuildSolutionCurves(s, ninc);
  // The tip curve takes the friction angle of curve ninc - 1, the last curve the pile model uses,
  // so BuildSolutionCurves must run first.
  BuildTipCurve(s, s.curves.curves(ninc - 1).frictionAngle);
  RecordTipCurve(s);

  const WorkingUnits u = WorkingUnitsOf(s);
  const TipMovementList list = BuildTipMovementList(s);
  // The count is set even when the list is empty; then no pile model is built and no rows are
  // recorded.
  s.loadSettlement.rowCount = list.count;
  if (list.count > 0) {
    const PileModel pile = BuildPileModel(s, ninc);
    for (int m = 1; m <= list.count; ++m) {
      const LoadSettlementRow row = SolveForTipMovement(s, pile, list.movement(m));
      s.loadSettlement.rows(m) = row;
      // Loads are divided by u.force for the record, while movements are recorded in working
      // length as solved.
      out.loadSettlement.push_back({row.topLoad / u.force, row.topMovement, row.tipLoad / u.force, row.tipMovement});
    }
  }
}

}  // namespace tavro
