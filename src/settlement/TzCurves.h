// Load-transfer (t-z) curves along the pile side and the tip load-movement
// curve of the method chosen for load transfer, with their listings.
//
// Curve arithmetic runs in the working units of the run: English inches,
// pounds and psi; SI metres, kN and kPa (the pile diameters are in metres by
// the time these operations run). Soil look-ups take the depth below the
// ground surface in ft (English) or m, the units of the soil rows.
#pragma once

#include "engine/TzCurve.h"
#include "engine/WorkingInput.h"

namespace tavro {

struct EngineState;

// Conversions from the run's input units into working units.
struct WorkingUnits {
  bool english = true;
  double length = 1;  // ft -> in (12) or m (1)
  double force = 1;   // kip -> lb (1000) or kN (1)
  double stress = 1;  // ksf -> psi (1000 / 144) or kPa (1)

  // A movement tabulated in inches, in working length.
  double FromInches(double inches) const;
};
WorkingUnits WorkingUnitsOf(const EngineState& s);

// True when the pile has a stickup above the ground surface.
bool HasStickup(const EngineState& s);
// Vertical height of the stickup in working length (0 without stickup).
double StickupHeight(const EngineState& s);

// Ultimate unit side resistance of the load-transfer method at depth dg (ft
// or m), interpolated between the pile nodes, in working stress.
double SideResistanceAt(const EngineState& s, double dg);
// A soil-row column at depth dg (ft or m): linear within a layer (rows
// 2i - 1 and 2i), held at the first and last rows.
double LayerValueAt(const EngineState& s, double SoilLayer::*column, double dg);
// Soil type code at depth dg (ft or m): that of the bottom row of the layer
// holding dg; 0 where no layer holds it.
int SoilCodeAt(const EngineState& s, double dg);

// Fills the ten points of curve k from its soilClass, ultimateTransfer and
// frictionAngle; zc is the movement at peak transfer and r the residual ratio
// of a clay curve (both defaulted when not positive).
void BuildSideCurve(EngineState& s, int k, double zc, double r);
// Scales curve k by the curve table's factors at depth dg (ft or m).
void ApplyCurveModifiers(EngineState& s, int k, double dg);

// Three curves per soil layer (top, middle, bottom), after three unlisted
// placeholders over a stickup. Returns the number of curves in the set.
int BuildListingCurves(EngineState& s);
// Curves 1..ninc at equal spacing along the embedded pile (ninc below 2 is
// taken as 2).
void BuildSolutionCurves(EngineState& s, int ninc);
// The tip load-movement curve; tipFrictionAngle is the friction angle of the
// solution curve just above the tip.
void BuildTipCurve(EngineState& s, double tipFrictionAngle);

// The listed curves (every curve of the listing set but the placeholders
// over a stickup) and the tip curve, into the run's record.
void RecordListedCurves(EngineState& s);
void RecordTipCurve(EngineState& s);
// A curve of the set as the results hold it.
TzCurveResult ListedCurveResult(int number, const TzCurve& curve, double groundDepth);

}  // namespace tavro
