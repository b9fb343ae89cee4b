/*
 * Builds Results records by hand for the writers' tests, with no analysis run. CompletedResults
 * fills the run details, the input, the soil rows as given and as used, two methods of per-node
 * capacities, messages and the load-transfer curves from closed-form formulas. DesignResults
 * starts from that record and adds an H-pile section and an answered design check. FailedResults
 * fills only the status, units, run details and one error message. The helpers in the anonymous
 * namespace build units, soil rows and t-z curves.
 */
#include "ResultsFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavro::test {
namespace {

// Any unitSystem other than kEnglish gets the SI labels. Both lists hold nine labels in the same
// order.
void FillUnits(Results& r, int unitSystem) {
  r.unitSystem = unitSystem;
  if (unitSystem == kEnglish) {
    r.units = {"ft", "in", "in2", "kip", "ksf", "pcf", "psi", "psi", "in"};
  } else {
    r.units = {"m", "mm", "m2", "kN", "kPa", "kN/m3", "kPa", "kPa", "m"};
  }
}

// Both LRFD factors are 1, so no row changes a factored capacity.
SoilRow InputRow(double depth, double type, double weight, double phi, double su) {
  SoilRow row;
  row.depth = depth;
  row.soilType = type;
  row.unitWeight = weight;
  row.frictionAngle = phi;
  row.shearStrength = su;
  row.lrfdFrictionFactor = 1;
  row.lrfdBearingFactor = 1;
  return row;
}

// Soil type 1 reads as sand and any other type as clay. stressScale converts shear strength, and
// the remolded strength is half of it, so 1500 with scale 0.001 gives 1.5 and 0.75.
SoilRowUsed UsedRow(const SoilRow& in, double stressScale) {
  SoilRowUsed row;
  row.depth = in.depth;
  row.soil = in.soilType == 1 ? "sand" : "clay";
  row.earthPressureCoeff = 0.8;
  row.earthPressureAssumed = true;
  row.unitWeight = in.unitWeight;
  row.frictionAngle = in.frictionAngle;
  row.shearStrength = in.shearStrength * stressScale;
  row.remoldedStrength = in.shearStrength * stressScale / 2;
  row.blowCount = in.soilType == 1 ? 20 : 1.5;
  row.lrfdFrictionFactor = 1;
  row.lrfdBearingFactor = 1;
  return row;
}

// Ten points scaled by zPeak for movement and by peak for load. Clay falls to 0.8 of peak beyond
// the peak movement.
TzCurveResult Curve(int number, double depth, const char* shape, double peak, double zPeak) {
  TzCurveResult c;
  c.number = number;
  c.depth = depth;
  c.shape = shape;
  const double zs[] = {0, 0.16, 0.31, 0.57, 0.8, 1, 2, 3, 5, 20};
  const double ts[] = {0, 0.3, 0.5, 0.75, 0.9, 1, 0.8, 0.8, 0.8, 0.8};
  const bool sand = std::string(shape) == "sand";
  // From the seventh point on, sand gets 0.2 added and capped at 1, so a sand curve stays near its
  // peak instead of softening.
  for (size_t i = 0; i < 10; ++i) c.points.push_back({zs[i] * zPeak, (sand ? std::min(1.0, ts[i] + (i >= 6 ? 0.2 : 0)) : ts[i]) * peak});
  return c;
}

}  // namespace

Results CompletedResults(int unitSystem) {
  const bool english = unitSystem == kEnglish;
  const double L = english ? 55 : 16.75;  // embedded length
  const double dz = english ? 5 : 1.5;
  const double F = english ? 1 : 4.448;   // force scale, kip to kN
  Results r;
  FillUnits(r, unitSystem);
  r.run = {"2.0.0", "1.0", english ? "/work/examples/pipe.dat" : "/work/examples/si.dat", "", "/work/examples/pipe.out",
           "/work/examples/pipe.plt", {2026, 3, 7, 9, 5, 31}};

  AnalysisInput& in = r.input;
  in.title = "PIPE <b>&\"QUOTED\"</b> PILE";
  in.designer = "DESIGN OFFICE";
  in.jobNumber = "JOB 1, PHASE 2";
  in.unitSystem = unitSystem;
  in.outsideDiameter = english ? 24 : 610;
  in.insideDiameter = english ? 23 : 580;
  in.elasticModulus = english ? 2.9e7 : 2e8;
  // The total length is the embedded length plus the stickup.
  in.totalLength = L + (english ? 5 : 1.5);
  in.stickupLength = english ? 5 : 1.5;
  in.lengthIncrement = dz;
  in.loadTransferMethod = 4;
  // The first and fourth entries are set, and the method loop below fills methods 1 and 4.
  in.methodSelected = {1, 0, 0, 1, 0, 0, 0, 0, 0};
  in.analysisDepth = english ? 80 : 24;
  const double s = english ? 0.001 : 1;  // psf to ksf
  // k converts feet to metres in SI and is 1 in English units.
  const double k = english ? 1 : 0.3048;
  // Rows repeated at depths 25 and 45 mark layer boundaries: sand down to 25, clay from 25 to 45,
  // and sand below.
  in.soil = {InputRow(0, 1, english ? 120 : 18.9, 32, 0), InputRow(25 * k, 1, english ? 62.6 : 9.8, 32, 0),
             InputRow(25 * k, 2, english ? 55 : 8.6, 0, english ? 1500 : 72), InputRow(45 * k, 2, english ? 58 : 9.1, 0, english ? 2200 : 105),
             InputRow(45 * k, 1, english ? 65 : 10.2, 34, 0), InputRow(80 * k, 1, english ? 65 : 10.2, 35, 0)};
  for (const SoilRow& row : in.soil) r.soilRows.push_back(UsedRow(row, s));
  // Only the first used row carries a maximum unit friction.
  r.soilRows[0].maxUnitFriction = english ? 2.0 : 96;

  r.pile = {L, L, in.stickupLength, in.outsideDiameter, in.insideDiameter, english ? 36.9 : 0.02709, 0, dz, true, 12, 40};

  // Twelve nodes at dz spacing. In English units the penetrations run from 0 to 55 ft, the
  // embedded length.
  const int nodes = 12;
  for (int method : {1, 4}) {
    MethodResult m;
    m.method = method;
    m.key = method == 1 ? "fhwa" : "api";
    m.name = method == 1 ? "FHWA" : "API RP 2A";
    m.selected = true;
    const double factor = method == 4 ? 0.45 : 1;  // LRFD factors on API RP 2A only
    for (int i = 0; i < nodes; ++i) {
      NodeResult n;
      n.penetration = i * dz;
      n.depth = n.penetration;
      // The formula uses i*5 in both unit systems, so SI values are the English ones times F. For
      // i=2, FHWA gives 0.61*10^1.7, about 30.6 kip.
      n.sideUltimate = F * (method == 1 ? 0.61 : 0.55) * std::pow(i * 5.0, 1.7);
      // The tip value is 20+4i above 25 (i<5), 18 from 25 to 45 (i 5 to 8), and 120+10(i-9) from
      // 45 on, so i=11 gives 140.
      n.tipUltimate = F * (i * 5.0 < 25 ? 20 + 4 * i : i * 5.0 < 45 ? 18 : 120 + 10 * (i - 9));
      n.totalUltimate = n.sideUltimate + n.tipUltimate;
      // The factored values equal the ultimate ones for FHWA, where the factor is 1.
      n.side = n.sideUltimate * factor;
      n.tip = n.tipUltimate * factor;
      n.total = n.side + n.tip;
      n.plugLength = 0.8 * n.penetration;
      // Nodes 0, 3, 6 and 9 are unplugged and the rest are plugged.
      n.tipState = i % 3 == 0 ? TipState::kUnplugged : TipState::kPlugged;
      n.unitSide = 0.02 * i;
      n.unitEndBearing = 1.5 * i;
      m.nodes.push_back(n);
    }
    r.methods.push_back(m);
  }
  // Values whose text must read back to the same bits.
  NodeResult& odd = r.methods[0].nodes[1];
  odd.unitSide = 0.1 + 0.2;
  odd.unitEndBearing = 1.0 / 3.0;
  // These are the smallest positive subnormal double and, below, the largest finite double.
  odd.plugLength = 5e-324;
  r.methods[0].nodes[2].unitEndBearing = 1.7976931348623157e308;

  // The warning names method 4 and a depth. The note has no method and no depth.
  r.messages = {
      {"h_over_r_small", Severity::kWarning, "WARNING - h/R SHOULD BE GREATER THAN 8.", 4, 30.0 * k, 3},
      {"note_plain", Severity::kNote, "A note, with a comma and \"quotes\"", 0, std::nullopt, 0},
  };

  LoadTransferResult& t = r.loadTransfer;
  t.computed = true;
  t.method = 4;
  const double zUnit = english ? 1 : 0.0254;
  const double tUnit = english ? 1 : 6.895;
  t.curves = {Curve(1, 0, "sand", 0.1 * tUnit, 0.1 * zUnit),      Curve(2, 12.5 * k, "sand", 1.8 * tUnit, 0.1 * zUnit),
              Curve(3, 25 * k, "sand", 3.6 * tUnit, 0.1 * zUnit), Curve(4, 25 * k, "clay", 10.4 * tUnit, 0.24 * zUnit),
              Curve(5, 35 * k, "clay", 12.9 * tUnit, 0.24 * zUnit), Curve(6, 45 * k, "clay", 15.3 * tUnit, 0.24 * zUnit),
              Curve(7, 45 * k, "sand", 5.2 * tUnit, 0.1 * zUnit), Curve(8, 55 * k, "sand", 6.3 * tUnit, 0.1 * zUnit)};
  // This curve lies below the 80 ft soil profile, has no points and is flagged out of the soil
  // range.
  TzCurveResult outside;
  outside.number = 9;
  outside.depth = 100 * k;
  outside.shape = "sand";
  outside.inSoilRange = false;
  t.curves.push_back(outside);
  const double qp = 215 * F;
  const double tipZ[] = {0, 0.002, 0.013, 0.042, 0.073, 0.1, 0.2, 0.5, 1.2, 2.4};
  const double tipQ[] = {0, 0.25, 0.5, 0.75, 0.9, 1, 1, 1, 1, 1};
  for (size_t i = 0; i < 10; ++i) t.tipCurve.push_back({tipZ[i] * 24 * zUnit, tipQ[i] * qp});
  const double movements[] = {0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 0.8, 1.0, 2.0};
  for (const double z : movements) {
    // The tip load reaches qp at z = 0.8, since 0.8/2.4*3 = 1. At z = 0.1 it is qp/8.
    const double tipLoad = qp * std::min(1.0, z / 2.4 * 3);
    // The side load rises hyperbolically toward 420*F and reaches half of it at z = 0.08.
    const double side = 420 * F * z / (z + 0.08);
    // The head movement adds a shortening term to the tip movement. At z = 0.08 the total is
    // 21.5+210 = 231.5 and the head moves 0.08+0.25*231.5/420, about 0.218.
    LoadSettlementPoint p{tipLoad + side, (z + 0.25 * (tipLoad + side) / (420 * F)) * zUnit, tipLoad, z * zUnit};
    t.loadSettlement.push_back(p);
    LoadDistribution d;
    d.tipMovement = z * zUnit;
    // Element e sits at the midpoint of the e-th of 11 equal pieces of the whole length, with e=0
    // farthest along. Its load adds (e+0.5)/11 of the side load to the tip load, and its movement
    // goes from the tip movement toward the head movement by e/11.
    for (int e = 0; e < 11; ++e) {
      const double distance = (L + in.stickupLength) * (1 - (e + 0.5) / 11.0);
      d.elements.push_back({distance, tipLoad + side * (e + 0.5) / 11.0, p.tipMovement + (p.headMovement - p.tipMovement) * e / 11.0, true});
    }
    t.distributions.push_back(d);
  }
  t.verificationCurves = {Curve(1, 10 * k, "sand", 1.4 * tUnit, 0.1 * zUnit), Curve(2, 30 * k, "clay", 11.6 * tUnit, 0.24 * zUnit)};
  return r;
}

// Reuses the completed run and replaces the section, areas and water table with an HP14X73 pile
// under water.
Results DesignResults(int unitSystem) {
  Results r = CompletedResults(unitSystem);
  const bool english = unitSystem == kEnglish;
  const double k = english ? 1 : 0.3048;  // ft to m
  const double F = english ? 1 : 4.448;   // kip to kN
  r.input.pileType = 6;
  r.input.section = "HP14X73";
  r.input.sectionTipArea = 1;
  r.input.perimeter = english ? 56.4 : 1432.56;
  r.input.tipArea = english ? 198.56 : 0.128103;
  r.input.waterTable = 25 * k;
  // Each required capacity is 2.5 times its load: 200 gives 500 and 60 gives 150.
  r.input.design = DesignCheck{200 * F, 60 * F, 2.5, std::nullopt, 0};
  DesignResult d;
  d.answered = true;
  DesignDirection compression;
  compression.load = 200 * F;
  compression.requiredCapacity = 500 * F;
  // FHWA's 694.6 exceeds the required 500 (ratio about 0.72). API's 433 falls short (ratio about
  // 1.15), has no depth where it is reached, and governs.
  DesignMethodAnswer fhwa{1, "fhwa", "FHWA", 694.6 * F, 500.0 / 694.6, 47.59 * k, 0, 22.25 * k};
  DesignMethodAnswer api{4, "api", "API RP 2A", 433 * F, 500.0 / 433, std::nullopt, 67 * F, std::nullopt};
  compression.methods = {fhwa, api};
  compression.governingMethod = 4;
  DesignDirection tension;
  tension.loadingType = 1;
  tension.load = 60 * F;
  tension.requiredCapacity = 150 * F;
  tension.separateAnalysis = true;
  // The tension capacities copy the compression methods with each node's total ultimate cut to 40
  // percent.
  tension.capacities = r.methods;
  for (MethodResult& m : tension.capacities) {
    for (NodeResult& n : m.nodes) n.totalUltimate *= 0.4;
  }
  // The ratios are 150 over each capacity: 150/277.8 is about 0.54 and 150/173.2 is about 0.866.
  tension.methods = {{1, "fhwa", "FHWA", 277.8 * F, 0.54, 36.3 * k, 0, std::nullopt},
                     {4, "api", "API RP 2A", 173.2 * F, 0.866, 41.25 * k, 0, std::nullopt}};
  tension.governingMethod = 4;
  tension.governingPenetration = 41.25 * k;
  d.directions = {compression, tension};
  r.design = d;
  r.messages.push_back({"DesignMethodNotReached", Severity::kWarning, "API RP 2A not reached", 4, std::nullopt, 0});
  return r;
}

// Input, methods and load transfer stay default-constructed, as a run refused for its input has
// none.
Results FailedResults() {
  Results r;
  r.status = RunStatus::kFatalInput;
  FillUnits(r, kEnglish);
  r.run = {"2.0.0", "1.0", "/work/examples/broken.dat", "", "/work/examples/broken.out", "/work/examples/broken.plt",
           {2026, 3, 7, 9, 5, 31}};
  r.messages = {{"input_malformed_number", Severity::kError,
                 "FATAL INPUT ERROR - broken.dat, record 5, outsideDiameter: \"2x4\" is not a number", 0, std::nullopt, 0}};
  return r;
}

}  // namespace tavro::test
