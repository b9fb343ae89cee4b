/*
 * Checks the API side-resistance method on a pile fixture. Each test lays one soil row down to the
 * analysis depth, builds the segment table and runs the method. It then compares node unit
 * friction and cumulative side resistance in the API columns with hand-worked sand and clay rules,
 * limits, the zero-friction length, tension scaling and LRFD factoring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineState.h"
#include "static/ApiSide.h"
#include "static/SoilState.h"
#include "static/StaticFixture.h"

namespace tavro::test {
namespace {

class ApiSideTest : public ::testing::Test {
 protected:
  void SetUp() override { EnglishPipe(s); }
  // The row is copied to the analysis depth so that one soil with the same parameters runs from
  // its top depth to the bottom of the analysis.
  void Soil(SoilLayer row) {
    SoilLayer deep = row;
    deep.depth = s.input.analysisDepth;
    SetRows(s, {row, deep});
  }
  void Compute() {
    // The side method reads the segment table, so the table is built from the rows first.
    BuildSegmentTable(s);
    ComputeApiSideResistance(s);
  }
  double Unit(int node) const { return s.capacity.nodeUnitSideResistance(kApi, node); }
  double Side(int node) const { return s.capacity.sideResistance(kApi, node); }

  TestEngine t;
  // Declared after t, since members initialise in declaration order and s binds to the state that
  // t holds.
  EngineState& s = t.s();
  // Shaft area of one 1 ft step of the 24-inch pile, ft2.
  const double shaftArea = sp(3.14159f) * 2;
};

TEST_F(ApiSideTest, SandFrictionIsEarthPressureOnTheAngleFiveDegreesBelowPhi) {
  Soil(SandRow(0, 30));  // K 0.8, 100 pcf: 2 ksf at 20 ft
  Compute();
  EXPECT_NEAR(Unit(21), 0.8 * std::tan(25 * M_PI / 180) * 2, 1e-6);  // 0.746 ksf, below the 1.7 ksf limit
  // Node 1 sits at the ground surface, where the effective stress and so the sand friction are
  // zero.
  EXPECT_EQ(Unit(1), 0);
  // Trapezoid increments of a friction linear in depth sum exactly.
  EXPECT_NEAR(Side(21), 0.5 * Unit(21) * 20 * shaftArea, 1e-9);
  // Nodes are 1 ft apart from node 1 at the head, so node 21 lies 20 ft down.
  EXPECT_DOUBLE_EQ(s.side.nodeDepth(21), 20);
}

TEST_F(ApiSideTest, DenseSandStopsAtTheApiLimit) {
  SoilLayer sand = SandRow(0, 40, 200);
  sand.earthPressureCoeff = 1;
  Soil(sand);
  Compute();
  EXPECT_NEAR(Unit(21), 2.4, 1e-6);  // tan 35 deg x 4 ksf = 2.8, limited
  SiPipe(s);
  SoilLayer siSand = SandRow(0, 40, 30);
  siSand.earthPressureCoeff = 1;
  Soil(siSand);
  Compute();
  EXPECT_NEAR(Unit(13), 114.72, 1e-4);  // 2.4 x 47.8 kPa
}

TEST_F(ApiSideTest, ClayFrictionIsAlphaTimesSu) {
  Soil(ClayRow(0, 1, 250));  // 0.25 ksf per foot
  Compute();
  EXPECT_NEAR(Unit(2), 0.5 / std::pow(4.0, 0.25), 1e-6);  // 0.25 ksf at 1 ft: su / s' = 4
  EXPECT_NEAR(Unit(17), 1.0, 1e-12);                      // 4 ksf at 16 ft: su / s' = 0.25, alpha = 1
}

TEST_F(ApiSideTest, AMaximumOf9999OnASandBecomesTheApiLimitForItsAngle) {
  struct Case {
    int unitSystem;
    double expected;
  };
  // Each expected limit lies two fifths of the way up a rise of 0.3 ksf from 1.7 ksf, or of 12.4
  // kPa from 83.1 kPa.
  for (const Case c : {Case{kSiUnits, 83.1 + 12.4 * 2 / 5}, Case{kEnglishUnits, 1.7 + 0.3 * 2 / 5}}) {
    if (c.unitSystem == kSiUnits) {
      SiPipe(s);
    } else {
      EnglishPipe(s);
    }
    SoilLayer sand = SandRow(0, 32, c.unitSystem == kSiUnits ? 50 : 300);
    // K = 5 lifts the raw friction well above the limit, so the node values must sit at or below
    // it.
    sand.earthPressureCoeff = 5;
    sand.maxUnitFriction = 9999;
    Soil(sand);
    Compute();
    const bool english = c.unitSystem == kEnglishUnits;
    EXPECT_NEAR(ApiMaxUnitFriction(s.seg, 5, english), c.expected, 1e-5);
    EXPECT_LE(Unit(10), c.expected + 1e-6);
    EXPECT_NEAR(ApiMaxUnitFriction(s.seg, s.seg.nodeCount, english), c.expected, 1e-5);
    EXPECT_EQ(ApiMaxUnitFriction(s.seg, s.seg.nodeCount + 1, english), 9999) << "below the last node";
    EXPECT_EQ(s.seg.maxUnitFriction(5), 9999) << "the soil row's value stays as given for the other methods";
  }
  // A clay keeps its 9999.
  SoilLayer clay = ClayRow(0, 1);
  clay.maxUnitFriction = 9999;
  Soil(clay);
  Compute();
  EXPECT_EQ(ApiMaxUnitFriction(s.seg, 5, false), 9999);
}

TEST_F(ApiSideTest, NodesAboveTheZeroFrictionLengthContributeNothing) {
  Soil(ClayRow(0, 1, 250));
  s.input.zeroFrictionLength = 3;
  Compute();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Unit(i), 0) << "node " << i;
  // Node 4 lies exactly at 3 ft and still carries friction, so only nodes strictly above the
  // length are zeroed.
  EXPECT_GT(Unit(4), 0);  // exactly at 3 ft
  EXPECT_EQ(Side(3), 0);
  // Node 3 contributes zero, so the first trapezoid is half of node 4's value over one step.
  EXPECT_NEAR(Side(4), 0.5 * Unit(4) * shaftArea, 1e-12);
}

TEST_F(ApiSideTest, TensionScalesTheFrictionBeforeTheLimitsAndTheLimitTrapezoidBoundsEachIncrement) {
  SoilLayer sand = SandRow(0, 30);
  sand.maxUnitFriction = 0.5;
  Soil(sand);
  Compute();
  const double compression = Unit(11);  // 0.8 tan 25 x 1 ksf = 0.373
  EXPECT_NEAR(Unit(21), 0.5, 1e-12);    // limited at 0.5
  EXPECT_NEAR(Side(21) - Side(20), 0.5 * shaftArea, 1e-12);

  // The factor of 0.7 applies to the raw friction before the 0.5 cap, so node 11 scales while node
  // 21 stays capped.
  s.input.loadingType = 1;
  s.input.tensionReductionFactor = 0.7;
  Compute();
  EXPECT_NEAR(Unit(11), 0.7 * compression, 1e-12);
  EXPECT_NEAR(Unit(21), 0.5, 1e-12);  // 0.7 x 0.746 = 0.522, still limited
}

TEST_F(ApiSideTest, LrfdFactorsTheSideResistanceAndKeepsTheUnfactoredSum) {
  SoilLayer clay = ClayRow(0, 1, 250);
  clay.lrfdFrictionFactor = 0.8;
  Soil(clay);
  Compute();
  double plain = 0;
  // Rebuilds the unfactored sum from the trapezoids of adjacent node values over the twenty 1 ft
  // steps.
  for (int i = 2; i <= 21; ++i) plain += 0.5 * (Unit(i - 1) + Unit(i)) * shaftArea;
  EXPECT_NEAR(Side(21), 0.8 * plain, 1e-9);
  EXPECT_NEAR(s.capacity.unfactoredSide(kApi, 21), plain, 1e-9);
  EXPECT_EQ(s.capacity.unfactoredSide(kApi, 1), 0);
}

}  // namespace
}  // namespace tavro::test
