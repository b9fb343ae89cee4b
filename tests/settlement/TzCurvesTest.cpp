#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SettlementFixture.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "output/LoadSettlementReport.h"
#include "settlement/TzCurves.h"

namespace tavro::test {
namespace {

struct DepthCase {
  double depth;
  double expected;
};

TEST(SideResistanceAt, InterpolatesBetweenNodesAndHoldsTheEndNodes) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeSiPile(s);  // nodes every 0.5 m, 25 nodes
  for (int i = 1; i <= s.seg.nodeCount; ++i) s.transfer.unitSide(i) = 10.0 * i;
  const DepthCase cases[] = {
      {-2.0, 10.0}, {0.0, 10.0}, {0.25, 15.0}, {1.0, 30.0}, {1.2, 34.0}, {12.0, 250.0}, {15.0, 250.0},
  };
  for (const DepthCase& c : cases) EXPECT_NEAR(SideResistanceAt(s, c.depth), c.expected, 1e-9) << c.depth;

  // English: ksf to psi.
  MakeEnglishPile(s);
  EXPECT_DOUBLE_EQ(SideResistanceAt(s, 12.0), 0.72 * 1000.0 / 144.0);
}

// The node found from the depth's index is the one a walk from the head
// finds, at and one ulp either side of every node depth, for an increment
// that is no exact binary fraction.
TEST(SideResistanceAt, FindsTheNodeTheWalkFromTheHeadFinds) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeSiPile(s);
  s.input.lengthIncrement = 0.1;
  s.seg.nodeCount = 494;
  for (int i = 1; i <= s.seg.nodeCount; ++i) s.transfer.unitSide(i) = 3.0 * i + std::sin(i);
  const auto walk = [&](double dg) {
    const int n = s.seg.nodeCount;
    const double increment = s.input.lengthIncrement;
    const auto& y = s.transfer.unitSide;
    if (dg <= 0) return y(1);
    if (dg >= (n - 1) * increment) return y(n);
    for (int i = 2; i <= n; ++i) {
      const double x = (i - 1) * increment;
      if (dg == x) return y(i);
      if (dg < x) return y(i - 1) + (dg - (i - 2) * increment) * (y(i) - y(i - 1)) / (x - (i - 2) * increment);
    }
    return 0.0;
  };
  for (int i = 1; i <= s.seg.nodeCount + 1; ++i) {
    const double x = (i - 1) * s.input.lengthIncrement;
    for (const double dg : {x, std::nextafter(x, -1.0), std::nextafter(x, 1e9), x + 0.05, x + 0.099}) {
      EXPECT_EQ(SideResistanceAt(s, dg), walk(dg)) << dg;
    }
  }
  EXPECT_EQ(SideResistanceAt(s, std::nan("")), 0.0);
}

TEST(LayerValueAt, InterpolatesWithinLayersAndSettlesOddAndCoincidentRows) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  // Five rows: layer 1 (0-10), layer 2 (10-20), then one unpaired row at 30.
  SetSoil(s, {{0, 2, 1}, {10, 2, 2}, {10, 1, 5}, {20, 1, 3}, {30, 3, 7}});
  const DepthCase odd[] = {
      {-1, 1}, {0, 1}, {5, 1.5},
      {10, 5},   // a layer boundary belongs to the lower layer's top row
      {15, 4}, {20, 3},
      {25, 5},   // below the last pair: between the last two rows
      {30, 7}, {40, 7},
  };
  for (const DepthCase& c : odd) {
    EXPECT_DOUBLE_EQ(LayerValueAt(s, &SoilLayer::frictionAngle, c.depth), c.expected) << c.depth;
  }

  // A layer of no thickness at 15 and a gap between layers (15 to 20).
  SetSoil(s, {{0, 2, 1}, {10, 2, 2}, {15, 2, 3}, {15, 2, 4}, {20, 1, 5}, {30, 1, 6}});
  EXPECT_DOUBLE_EQ(LayerValueAt(s, &SoilLayer::frictionAngle, 12), 3);   // the pair's top row
  EXPECT_DOUBLE_EQ(LayerValueAt(s, &SoilLayer::frictionAngle, 17), 4.4);  // between rows 4 and 5
  EXPECT_DOUBLE_EQ(LayerValueAt(s, &SoilLayer::frictionAngle, 25), 5.5);
}

TEST(SoilCodeAt, TakesTheBottomRowOfTheLayerAndZeroWhereNoLayerHoldsTheDepth) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  SetSoil(s, {{0, 2, 0}, {10, 2, 0}, {10, 1, 30}, {20, 1, 30}, {30, 3, 30}});
  const DepthCase cases[] = {{-1, 2}, {0, 2}, {10, 2}, {10.5, 1}, {20, 1}, {25, 0}, {30, 3}, {31, 3}};
  for (const DepthCase& c : cases) EXPECT_EQ(SoilCodeAt(s, c.depth), c.expected) << c.depth;
}

// Builds curve 1 of the given class and ultimate transfer.
TzCurve& Build(EngineState& s, int soilClass, double tmax, double phi, double zc, double r) {
  TzCurve& curve = s.curves.curves(1);
  curve.soilClass = soilClass;
  curve.ultimateTransfer = tmax;
  curve.frictionAngle = phi;
  BuildSideCurve(s, 1, zc, r);
  return curve;
}

TEST(BuildSideCurve, ApiShapesWithTheirDefaults) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);  // D = 12 in

  // zc <= 0 gives 0.01 D, r <= 0 gives 0.9.
  const TzCurve& clay = Build(s, kClayCurve, 10, 0, 0, 0);
  ASSERT_EQ(clay.pointCount, 10);
  EXPECT_EQ(clay.movement(1), 0);
  EXPECT_EQ(clay.transfer(1), 0);
  EXPECT_DOUBLE_EQ(clay.movement(6), sp(0.01f) * 12);
  EXPECT_DOUBLE_EQ(clay.movement(10), sp(0.01f) * 12 * 20);
  EXPECT_DOUBLE_EQ(clay.transfer(3), 10 * sp(0.5f));
  EXPECT_DOUBLE_EQ(clay.transfer(6), 10);
  for (int p = 7; p <= 10; ++p) EXPECT_DOUBLE_EQ(clay.transfer(p), 10 * sp(0.9f)) << p;

  const TzCurve& given = Build(s, kClayCurve, 10, 0, 0.2, 0.5);
  EXPECT_DOUBLE_EQ(given.movement(2), 0.2 * sp(0.16f));
  EXPECT_DOUBLE_EQ(given.movement(7), 0.4);
  EXPECT_DOUBLE_EQ(given.transfer(8), 5);

  // Sand holds its peak; the residual ratio does not apply.
  const TzCurve& sand = Build(s, kSandCurve, 10, 30, 0.2, 0.5);
  EXPECT_DOUBLE_EQ(sand.transfer(5), 10 * sp(0.9f));
  for (int p = 6; p <= 10; ++p) EXPECT_DOUBLE_EQ(sand.transfer(p), 10) << p;
}

TEST(BuildSideCurve, UsaceClayHasFixedMovementsInInchesOrMetres) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeSiPile(s);
  s.input.loadTransferMethod = 2;
  const TzCurve& clay = Build(s, kClayCurve, 50, 0, 0.3, 0.2);  // zc and r unused
  EXPECT_DOUBLE_EQ(clay.movement(6), sp(0.08f) / sp(39.37f));
  EXPECT_DOUBLE_EQ(clay.movement(10), 10 / sp(39.37f));
  EXPECT_DOUBLE_EQ(clay.transfer(2), 50 * sp(0.18f));
  EXPECT_DOUBLE_EQ(clay.transfer(6), 50);
  EXPECT_DOUBLE_EQ(clay.transfer(10), 50 * sp(0.93f));
}

TEST(BuildSideCurve, UsaceSandStiffnessStepsWithTheFrictionAngle) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.loadTransferMethod = 2;
  const double slope = sp(1333.3f);
  struct Case {
    double phi;
    double k;
  };
  const Case cases[] = {
      {20, 6000},  {28, 6000},  {29.5, 6000 + 1.5 * slope}, {31, 6000 + 3 * slope}, {31.5, 10000},
      {33, 10000 + slope}, {34, 10000 + 2 * slope}, {34.5, 14000}, {36, 14000 + slope}, {38, 14000 + 3 * slope},
      {38.5, 18000},
  };
  const double tmax = 10;   // psi
  const double peak = 1440;  // psf
  for (const Case& c : cases) {
    const TzCurve& sand = Build(s, kSandCurve, tmax, c.phi, 0, 0);
    // Back out K from point 2 (z = 0.01 in): t = z / (z / T + 1 / K).
    const double z = sand.movement(2);
    const double k = 1 / (z / (sand.transfer(2) * 144) - z / peak);
    EXPECT_NEAR(k, c.k, 1e-6 * c.k) << "phi " << c.phi;
    EXPECT_NEAR(sand.transfer(10), 10 / (10 / peak + 1 / c.k) / 144, 1e-12);
  }

  // No ultimate transfer: every transfer exactly 0, the movements still set.
  const TzCurve& none = Build(s, kSandCurve, 0, 34, 0, 0);
  for (int p = 1; p <= 10; ++p) EXPECT_EQ(none.transfer(p), 0.0) << p;
  EXPECT_DOUBLE_EQ(none.movement(9), sp(0.5f));
  EXPECT_DOUBLE_EQ(none.movement(10), 10);

  // SI: kPa to psf by 20.89, movements in metres.
  MakeSiPile(s);
  s.input.loadTransferMethod = 2;
  const TzCurve& si = Build(s, kSandCurve, 50, 40, 0, 0);
  const double siPeak = 50 * sp(20.89f);
  EXPECT_DOUBLE_EQ(si.movement(10), 10 / sp(39.37f));
  EXPECT_NEAR(si.transfer(10), 10 / (10 / siPeak + 1 / 18000.0) / sp(20.89f), 1e-12);
}

TEST(ApplyCurveModifiers, ScalesByTheTableAtTheCurveDepth) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.curveTableSwitch = 1;
  s.input.curveTableRowCount = 2;
  s.input.curveTable(1) = {5, 2, 3};
  s.input.curveTable(2) = {15, 4, 5};
  struct Case {
    double depth;
    double transferFactor;
    double movementFactor;
  };
  const Case cases[] = {{0, 2, 3}, {5, 2, 3}, {10, 3, 4}, {15, 4, 5}, {30, 4, 5}};
  for (const Case& c : cases) {
    TzCurve& curve = Build(s, kSandCurve, 10, 30, 0.1, 0);
    ApplyCurveModifiers(s, 1, c.depth);
    EXPECT_DOUBLE_EQ(curve.transfer(10), 10 * c.transferFactor) << c.depth;
    EXPECT_DOUBLE_EQ(curve.movement(10), 2 * c.movementFactor) << c.depth;
  }

  // Switch 1 with fewer than two rows: no table at all.
  s.input.curveTableRowCount = 1;
  TzCurve& curve = Build(s, kSandCurve, 10, 30, 0.1, 0);
  ApplyCurveModifiers(s, 1, 10);
  EXPECT_DOUBLE_EQ(curve.transfer(10), 10);
  EXPECT_DOUBLE_EQ(curve.movement(10), 2);
}

TEST(BuildListingCurves, ThreeCurvesPerLayerThickerThanTheLimit) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  ASSERT_EQ(BuildListingCurves(s), 6);  // the coincident rows at 20 ft give none
  struct Expected {
    double depthInches;
    int soilClass;
    double phi;
  };
  const Expected expected[] = {{0, 2, 0}, {120.3, 2, 0}, {239.5, 2, 0}, {240, 1, 30}, {480.3, 1, 32}, {719.5, 1, 34}};
  for (int j = 1; j <= 6; ++j) {
    const TzCurve& c = s.curves.curves(j);
    const Expected& e = expected[j - 1];
    EXPECT_EQ(c.curveNumber, j);
    EXPECT_NEAR(c.curveDepth, e.depthInches, 1e-5) << j;
    EXPECT_EQ(c.soilClass, e.soilClass) << j;
    EXPECT_DOUBLE_EQ(c.frictionAngle, e.phi) << j;
    EXPECT_DOUBLE_EQ(c.ultimateTransfer, 5) << j;
  }

  // A layer 0.1 ft thick gets no curves; a silt layer gets clay curves, and
  // a sand-over-silt layer too.
  SetSoil(s, {{0, 3, 0}, {20, 3, 0}, {20, 1, 30}, {20.1, 1, 30}, {20.1, 1, 30}, {40, 3, 30}});
  ASSERT_EQ(BuildListingCurves(s), 6);
  EXPECT_EQ(s.curves.curves(1).soilClass, kClayCurve);
  EXPECT_EQ(s.curves.curves(4).soilClass, kClayCurve);
  EXPECT_NEAR(s.curves.curves(4).curveDepth, 12 * 20.1, 1e-9);
}

TEST(BuildListingCurves, TopCurveOfALayerTakesThatLayersTopRow) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  // With a stickup of 7.3 ft (87.6 in) the head-based depth of a row at
  // 1.8 ft, less the stickup, falls just above the row in floating point:
  // the look-ups must use the row's own depth.
  s.input.stickupLength = 7.3;
  SetSoil(s, {{0, 2, 0, 0.1, 0.5}, {1.8, 2, 0, 0.1, 0.5}, {1.8, 2, 0, 0.3, 0.7}, {60, 2, 0, 0.3, 0.7}});
  ASSERT_EQ(BuildListingCurves(s), 3 + 6);
  const TzCurve& bottom = s.curves.curves(6);  // bottom curve of the upper layer
  EXPECT_DOUBLE_EQ(bottom.movement(6), 0.1);
  EXPECT_DOUBLE_EQ(bottom.transfer(7), 5 * 0.5);
  const TzCurve& top = s.curves.curves(7);  // top curve of the lower layer, on its top row
  EXPECT_DOUBLE_EQ(top.movement(6), 0.3);
  EXPECT_DOUBLE_EQ(top.transfer(7), 5 * 0.7);
}

// The lines of the load-settlement part of the report from the one that
// starts with `heading` on.
std::vector<std::string> ListingFrom(EngineState& s, void (*write)(const RunRecord&, OutputFile&),
                                     const std::string& heading) {
  s.record.input = s.input;
  s.record.units = s.units;
  write(s.record, s.report);
  const auto lines = SplitLines(s.report.Contents());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == heading) return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
  }
  ADD_FAILURE() << "no line " << heading;
  return {};
}

TEST(ListSideCurves, StickupPlaceholdersAreNeverListedAndNumberingStartsAtOne) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.stickupLength = 5;
  ASSERT_EQ(BuildListingCurves(s), 9);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(s.curves.curves(j).ultimateTransfer, 0) << j;
  EXPECT_DOUBLE_EQ(s.curves.curves(2).curveDepth, 30);
  EXPECT_DOUBLE_EQ(s.curves.curves(3).curveDepth, 60 - sp(0.1f));
  EXPECT_DOUBLE_EQ(s.curves.curves(4).curveDepth, 60);  // the stickup added once, in inches

  RecordListedCurves(s);
  const auto report = ListingFrom(s, WriteLoadSettlementReport, "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT");
  ASSERT_GE(report.size(), 3u + 6 * 11);
  EXPECT_EQ(report[0], "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT");
  EXPECT_EQ(report[1], "           NO.      POINTS        FT.              PSI             IN.");
  EXPECT_EQ(report[2], "");
  EXPECT_EQ(report[3], "            1         10      0.0000E+00");
  EXPECT_EQ(report[4], std::string(47, ' ') + "0.0000E+00      0.0000E+00");
  EXPECT_EQ(report[9], std::string(47, ' ') + "0.5000E+01      0.1200E+00");  // the peak at 0.01 D
  EXPECT_EQ(report[3 + 11], "            2         10      0.1003E+02");
  EXPECT_EQ(report[3 + 6 * 11], "") << "the tip curve's heading follows the last curve";

  WriteLoadSettlementPlot(s.record, s.plot);
  const auto plot = SplitLines(s.plot.Contents());
  ASSERT_GE(plot.size(), 1u + 6 * 11);
  EXPECT_EQ(plot[0], "           6");
  for (size_t i = 1; i <= 6 * 11; ++i) EXPECT_EQ(plot[i], report[i + 2]) << i;
}

TEST(BuildSolutionCurves, EqualSpacingAlongTheEmbeddedPile) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  BuildSolutionCurves(s, 5);
  ASSERT_EQ(s.curves.count, 5);
  struct Expected {
    double depthInches;
    int soilClass;
    double phi;
  };
  const Expected expected[] = {{0, 2, 0}, {120, 2, 0}, {240, 2, 30}, {360, 1, 31}, {480, 1, 32}};
  for (int i = 1; i <= 5; ++i) {
    const TzCurve& c = s.curves.curves(i);
    EXPECT_DOUBLE_EQ(c.curveDepth, expected[i - 1].depthInches) << i;
    EXPECT_EQ(c.soilClass, expected[i - 1].soilClass) << i;
    EXPECT_DOUBLE_EQ(c.frictionAngle, expected[i - 1].phi) << i;
    EXPECT_DOUBLE_EQ(c.ultimateTransfer, 5) << i;
  }

  // Silt and uncoded depths take sand curves here.
  SetSoil(s, {{0, 3, 0}, {60, 3, 0}});
  BuildSolutionCurves(s, 5);
  EXPECT_EQ(s.curves.curves(3).soilClass, kSandCurve);

  // Fewer than two elements: two curves, at the head and at the tip.
  BuildSolutionCurves(s, 1);
  ASSERT_EQ(s.curves.count, 2);
  EXPECT_DOUBLE_EQ(s.curves.curves(2).curveDepth, 480);

  // A stickup: the curve at the ground carries nothing, depths shift by it.
  s.input.stickupLength = 5;
  BuildSolutionCurves(s, 5);
  EXPECT_EQ(s.curves.curves(1).ultimateTransfer, 0);
  EXPECT_DOUBLE_EQ(s.curves.curves(1).curveDepth, 60);
  EXPECT_DOUBLE_EQ(s.curves.curves(2).ultimateTransfer, 5);
  EXPECT_DOUBLE_EQ(s.curves.curves(5).curveDepth, 540);
}

TEST(BuildTipCurve, ApiTableScaledByTheTipResistanceAndDiameter) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  BuildTipCurve(s, 30);
  const TipCurve& tip = s.tipCurve;
  ASSERT_EQ(tip.pointCount, 10);
  const double zOverD[] = {0, 0.0005, 0.001, 0.002, 0.013, 0.042, 0.073, 0.10, 0.15, 0.20};
  const double qOverQp[] = {0, 0.0625, 0.125, 0.25, 0.5, 0.75, 0.9, 1, 1, 1};
  for (int p = 1; p <= 10; ++p) {
    EXPECT_NEAR(tip.movement(p), 12 * zOverD[p - 1], 1e-6) << p;
    EXPECT_NEAR(tip.load(p), 150000 * qOverQp[p - 1], 1e-2) << p;
  }

  // Scale factors on load and movement.
  s.input.curveScaleSwitch = 1;
  s.input.curveScaleFactors(1) = 2;
  s.input.curveScaleFactors(2) = 3;
  BuildTipCurve(s, 30);
  EXPECT_DOUBLE_EQ(tip.load(10), 300000);
  EXPECT_NEAR(tip.movement(10), 7.2, 1e-6);
}

TEST(BuildTipCurve, UsaceSandTipIsNotCappedAtTheTipResistance) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.loadTransferMethod = 2;
  s.seg.tzParamA(s.seg.nodeCount) = 0.6;
  BuildTipCurve(s, 30);
  EXPECT_DOUBLE_EQ(s.tipCurve.movement(10), 2);
  EXPECT_NEAR(s.tipCurve.load(10) / 150000, std::sqrt(2 / 0.6), 1e-12);  // 1.83 Qp
  EXPECT_EQ(s.tipCurve.load(1), 0);

  // The exponent steps with the friction angle; zmax 0 takes 0.05 D.
  s.seg.tzParamA(s.seg.nodeCount) = 0;
  struct Case {
    double phi;
    double exponent;
  };
  for (const Case& c : {Case{31, 0.5}, Case{35, sp(0.333f)}, Case{38, sp(0.333f)}, Case{39, 0.25}}) {
    BuildTipCurve(s, c.phi);
    EXPECT_NEAR(s.tipCurve.load(10) / 150000, std::pow(2 / (sp(0.05f) * 12), c.exponent), 1e-12) << c.phi;
  }

  // Silt at the tip is treated as sand; the tip row is the first at or below
  // the embedded length.
  SetSoil(s, {{0, 2, 0}, {40, 3, 30}, {40, 2, 0}, {60, 2, 0}});
  BuildTipCurve(s, 30);
  EXPECT_GT(s.tipCurve.load(10), 150000);
}

TEST(BuildTipCurve, UsaceClayTipReachesTheTipResistanceAt4PercentOfTheDiameter) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.loadTransferMethod = 2;
  SetSoil(s, {{0, 2, 0}, {60, 2, 0}});
  BuildTipCurve(s, 0);
  const TipCurve& tip = s.tipCurve;
  // 0.04 D = 0.48 in: the points at 0.5, 1 and 2 in carry Qp, the 0.2 in
  // point half of Qp times the root of 0.2 / 0.12.
  EXPECT_NEAR(tip.load(7), 0.5 * 150000 * std::sqrt(sp(0.2f) / (sp(0.01f) * 12)), 1e-6);
  EXPECT_LT(tip.load(7), 150000);
  for (int p = 8; p <= 10; ++p) EXPECT_EQ(tip.load(p), 150000) << p;
  EXPECT_NEAR(tip.load(4), 75000 * std::sqrt(sp(0.01f) / (sp(0.01f) * 12)), 1e-6);
}

TEST(ListTipCurve, ListsTenPointsInKipsToReportAndPlot) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  BuildTipCurve(s, 30);
  RecordTipCurve(s);
  const auto report = ListingFrom(s, WriteLoadSettlementReport, "        TIP   LOAD        TIP MOVEMENT");
  ASSERT_GE(report.size(), 3u + 10);
  EXPECT_EQ(report[1], "            KIP               IN.");
  EXPECT_EQ(report[2], "");
  EXPECT_EQ(report[3], "        0.0000E+00         0.0000E+00");
  EXPECT_EQ(report[12], "        0.1500E+03         0.2400E+01");
  WriteLoadSettlementPlot(s.record, s.plot);
  const auto plot = SplitLines(s.plot.Contents());
  ASSERT_GE(plot.size(), 11u);
  EXPECT_EQ(plot[0], "           0") << "no side curves";
  EXPECT_EQ(plot[10], report[12]);
}

}  // namespace
}  // namespace tavro::test
