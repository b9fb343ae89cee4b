// Load-transfer (t-z) curves, the tip load-movement curve and the
// load-settlement results.
//
// Working units: English inches, pounds, psi; SI metres, kN, kPa.
#pragma once

#include "engine/Capacities.h"
#include "engine/FixedArray.h"

namespace tavro {

constexpr int kSandCurve = 1;
constexpr int kClayCurve = 2;

// One side curve: unit load transfer t against pile movement z, from (0, 0).
struct TzCurve {
  int curveNumber = 0;
  int pointCount = 0;
  double curveDepth = 0;  // vertical depth below the pile head (working length)
  int soilClass = 0;      // kSandCurve or kClayCurve
  double ultimateTransfer = 0;
  double frictionAngle = 0;
  FixedArray<double, kMaxCurvePoints> transfer;
  FixedArray<double, kMaxCurvePoints> movement;
};

struct TzCurveSet {
  int count = 0;
  FixedArray<TzCurve, kMaxTzCurves> curves;
};

// Tip load Q against tip movement z.
struct TipCurve {
  int pointCount = 0;
  FixedArray<double, kMaxTipCurvePoints> load;
  FixedArray<double, kMaxTipCurvePoints> movement;
};

// Axial stiffness EA against distance from the pile head.
struct SectionTable {
  int pointCount = 0;
  bool singleSection = true;
  FixedArray<double, kMaxAreaPoints> distance;
  FixedArray<double, kMaxAreaPoints> stiffness;
};

struct LoadSettlementRow {
  double topLoad = 0;
  double topMovement = 0;
  double tipLoad = 0;
  double tipMovement = 0;
};

struct LoadSettlementTable {
  int rowCount = 0;
  FixedArray<LoadSettlementRow, kMaxSettlementMovements> rows;
};

}  // namespace tavro
