// Load-transfer solution: the pile as a column of elastic elements restrained
// by t-z springs along its side and a load-movement spring at its tip, solved
// from the tip upward for a list of assumed tip movements.
//
// Working units as for the curves: English inches, pounds, psi; SI metres,
// kN, kPa.
#pragma once

#include <vector>

#include "settlement/LoadTransferSpring.h"

namespace tavro {

struct EngineState;

// An element iteration stops after this many trial mid movements; the last
// iterate is taken and the report gets a warning line.
constexpr int kMaxElementIterations = 1000;
// Convergence of an element's mid movement (working length: in or m).
constexpr double kMovementTolerance = 1e-4;

// The axial stiffness table along the pile from the section data.
void BuildSectionTable(EngineState& s);
// EA (working force) at distance x (working length) from the pile head.
double SectionStiffnessAt(const EngineState& s, double x);

// Finds the solution curves that bracket a depth: the first curve i of
// 1..last lying at or below the depth, or curve `last` when none does. The
// pile is walked element by element, so each search continues from the
// previous answer; on curve depths that do not increase it scans from 1.
class SolutionCurveLocator {
 public:
  SolutionCurveLocator(const TzCurveSet& curves, int last);
  int Locate(double depth);
  // The side spring at `depth` from the located curves: none above curve 1,
  // curve i alone at its depth or below the last curve, else curves i - 1
  // and i interpolated in depth.
  DepthSpring SpringAt(double depth);

 private:
  bool Stops(int i, double depth) const;
  const TzCurveSet* curves_;
  int last_;
  bool increasing_ = true;
  int hint_;
};

struct PileElement {
  double distance = 0;   // mid-point, along the pile from the head
  double depth = 0;      // mid-point, vertical below the head
  double stiffness = 0;  // EA at the mid-point
  DepthSpring side = DepthSpring::None();
};

// The pile of one load-settlement analysis, elements from the tip upward.
struct PileModel {
  explicit PileModel(const TipCurve& tipCurve) : tip(tipCurve) {}
  double elementLength = 0;  // h, along the pile
  double sideArea = 0;       // shaft area of one element
  std::vector<PileElement> elements;
  TipCurveSpring tip;
};

// Throws FatalInputError when the section table does not give a positive
// axial stiffness at the mid-point of every one of the ninc elements.
void CheckSectionStiffness(const EngineState& s, int ninc);

// Builds the elements over the whole pile (stickup included) from the
// solution curves 1..ninc - 1, the section table and the tip curve. Throws
// FatalInputError when the axial stiffness is not a positive number at an
// element.
PileModel BuildPileModel(const EngineState& s, int ninc);

// What one element of a solution ends with.
struct ElementResult {
  double midLoad = 0;      // average load of the element
  double midMovement = 0;  // last mid movement of its iteration
  bool converged = false;  // false when the iteration cap stopped it
  int iterations = 0;      // trial mid movements evaluated
};

// Solves the pile for tip movement zt: tip load from the tip curve, then
// element by element up to the head, each element iterating on its mid
// movement. `elements` (one entry per element, tip first) receives the
// element results.
LoadSettlementRow SolvePile(const PileModel& pile, double zt, std::vector<ElementResult>& elements);

// SolvePile, then each element's plot line in element order and, for an
// element that did not converge, the report's warning line.
LoadSettlementRow SolveForTipMovement(EngineState& s, const PileModel& pile, double zt);

struct TipMovementList {
  int count = 0;
  FixedArray<double, kMaxSettlementMovements> movement;
};
// The user's tip movements (used as they stand) or the 13 built-in ones.
TipMovementList BuildTipMovementList(const EngineState& s);

}  // namespace tavro
