#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineState.h"
#include "static/SoilState.h"
#include "static/StaticAnalysis.h"
#include "static/StaticFixture.h"

namespace tavro::test {
namespace {

TEST(SegmentCount, ExactlyFiveHundredIncrementsPassAndOneMoreStopsTheRun) {
  {
    // 550 / 1.1 is 499.99999999999994 in floating point: the tolerance
    // makes it 500 segments, and the run goes on.
    TestEngine t;
    EnglishPipe(t.s());
    SetRows(t.s(), {SandRow(0, 30), SandRow(600, 30)});
    t.s().input.lengthIncrement = 1.1;
    t.s().input.analysisDepth = 550;
    EXPECT_EQ(SegmentCountOf(t.s().input), 500);
    RunStaticAnalysis(t.s());
    EXPECT_EQ(t.s().status, kStatusNormal);
    EXPECT_EQ(t.s().seg.segmentCount, 500);
  }
  {
    TestEngine t;
    EnglishPipe(t.s());
    SetRows(t.s(), {SandRow(0, 30), SandRow(600, 30)});
    t.s().input.lengthIncrement = 1.1;
    t.s().input.analysisDepth = 551.1;
    RunStaticAnalysis(t.s());
    EXPECT_EQ(t.s().status, kStatusStoppedByCheck);
    const std::string warning =
        "\n\n YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN\n"
        " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \n"
        " SEGMENT OR CONSULT KELVOR, INC. FOR CHANGING THE DEFAULT VALUE\n";
    EXPECT_EQ(t.console.str(), warning);
    WriteRecorded(t.s());
    EXPECT_EQ(t.s().report.Contents(), warning);
    EXPECT_EQ(t.s().plot.Contents(), "");
  }
}

TEST(SnapThinLayers, CollapsesOrWidensLayersThinnerThanAnIncrementUsingTheDepthsAlreadyChanged) {
  TestEngine t;
  EngineState& s = t.s();
  EnglishPipe(s);
  SetRows(s, {SandRow(0, 30), SandRow(10, 30), SandRow(10.4, 30), SandRow(20, 30), SandRow(20.7, 30),
              SandRow(30, 30), SandRow(30.3, 30), SandRow(30.6, 30), SandRow(30.9, 30)});
  SnapThinLayers(s.input);
  // 0.4 increments collapse, 0.7 widen to one; 30.6 is 0.6 below 30 once
  // 30.3 has collapsed to 30, so it widens to 31, and 30.9 collapses onto 31.
  const double expected[] = {0, 10, 10, 20, 21, 30, 30, 31, 31};
  for (int k = 1; k <= 9; ++k) EXPECT_DOUBLE_EQ(s.input.soil(k).depth, expected[k - 1]) << "row " << k;
}

// Rows 0 and 2 ft (K 0, unit weights 100 and 120 pcf), a jump at 2 ft to
// 60 pcf clay, 80 pcf at 4 ft, the soil column 6 ft deep.
class SegmentTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnglishPipe(s);
    SoilLayer r1 = SandRow(0, 30, 100), r2 = SandRow(2, 30, 120);
    SoilLayer r3 = ClayRow(2, 1, 60), r4 = ClayRow(4, 1, 80);
    r1.earthPressureCoeff = r2.earthPressureCoeff = 0;
    r3.earthPressureCoeff = 1;
    r4.earthPressureCoeff = 0.5;
    r1.userUnitFriction = r2.userUnitFriction = r3.userUnitFriction = r4.userUnitFriction = 500;  // psf
    r1.userUnitBearing = r2.userUnitBearing = r3.userUnitBearing = r4.userUnitBearing = 20000;
    SetRows(s, {r1, r2, r3, r4});
    s.input.analysisDepth = 6;
    s.input.totalLength = s.input.embeddedLength = 3;
    s.input.tensionReductionFactor = 0.7;
  }
  TestEngine t;
  EngineState& s = t.s();
};

TEST_F(SegmentTableTest, InterpolatesAtMidDepthWithAJumpAndHoldsTheLastRowBelowTheProfile) {
  BuildSegmentTable(s);
  const SegmentTable& seg = s.seg;
  ASSERT_EQ(seg.segmentCount, 6);
  EXPECT_EQ(seg.nodeCount, 4);
  // Above the jump towards the upper of the two rows at 2 ft; the segment
  // whose top is at 2 ft from the lower one; below the last row its values.
  const double weight[] = {105, 115, 65, 75, 80, 80};
  const double type[] = {1, 1, 2, 2, 2, 2};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_DOUBLE_EQ(seg.unitWeight(j), weight[j - 1]) << "segment " << j;
    EXPECT_EQ(seg.soilType(j), type[j - 1]) << "segment " << j;
    EXPECT_DOUBLE_EQ(seg.topDepth(j), j - 1.0);
    EXPECT_DOUBLE_EQ(seg.bottomDepth(j), j);
  }
  // K of 0 on both bounding rows becomes 0.8; between 1 and 0.5 it is
  // interpolated.
  EXPECT_EQ(seg.earthPressureCoeff(1), sp(0.8f));
  EXPECT_EQ(seg.earthPressureCoeff(2), sp(0.8f));
  EXPECT_DOUBLE_EQ(seg.earthPressureCoeff(3), 0.875);
  // English user values: times the tension reduction factor, psf to ksf.
  EXPECT_DOUBLE_EQ(seg.userUnitFriction(3), 0.35);
  EXPECT_DOUBLE_EQ(seg.userUnitBearing(3), 14);
}

TEST_F(SegmentTableTest, HandsTheStressDownFromTheFirstSegment) {
  BuildSegmentTable(s);
  const SegmentTable& seg = s.seg;
  EXPECT_EQ(seg.verticalStress(1, 1), 0);
  const double bottom[] = {0.105, 0.22, 0.285, 0.36, 0.44, 0.52};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_NEAR(seg.verticalStress(2, j), bottom[j - 1], 1e-12) << "segment " << j;
    if (j > 1) {
      EXPECT_EQ(seg.verticalStress(1, j), seg.verticalStress(2, j - 1)) << "segment " << j;
    }
  }
}

TEST_F(SegmentTableTest, SiKeepsTheUserValuesAsInterpolated) {
  s.input.unitSystem = kSiUnits;
  BuildSegmentTable(s);
  EXPECT_DOUBLE_EQ(s.seg.userUnitFriction(3), 500);
  EXPECT_DOUBLE_EQ(s.seg.userUnitBearing(3), 20000);
}

TEST_F(SegmentTableTest, ABatteredPileHasShorterSegmentsButTheSameCount) {
  s.input.batterRadians = 10 * sp(3.14159274f) / 180;
  BuildSegmentTable(s);
  EXPECT_EQ(s.seg.segmentCount, 6);
  EXPECT_DOUBLE_EQ(s.seg.depthStep, std::cos(s.input.batterRadians));
  EXPECT_NEAR(s.seg.bottomDepth(6), 6 * std::cos(10 * M_PI / 180), 1e-6);
}

TEST(SegmentTable, ASegmentStraddlingARowTakesThatRowsValuesNotAnExtrapolation) {
  // Rows at 0 ft (no limit) and 12 ft (1 ksf): on a 5-degree batter the
  // segment 11.95-12.95 ft starts above the row at 12 ft and has its
  // mid-depth below it. Extrapolating past the row would give a limit of
  // about -377000 ksf; the segment takes the row's 1 ksf.
  TestEngine t;
  EngineState& s = t.s();
  EnglishPipe(s);
  SoilLayer top = ClayRow(0, 1), row = ClayRow(12, 2), bottom = ClayRow(30, 2);
  row.maxUnitFriction = bottom.maxUnitFriction = 1;
  SetRows(s, {top, row, bottom});
  s.input.batterRadians = 5 * sp(3.14159274f) / 180;
  BuildSegmentTable(s);
  ASSERT_LT(s.seg.topDepth(13), 12.0);
  ASSERT_GT(s.seg.topDepth(13) + 0.5 * s.seg.depthStep, 12.0);
  EXPECT_EQ(s.seg.maxUnitFriction(13), 1);
  EXPECT_EQ(s.seg.shearStrength(13), 2);
  EXPECT_EQ(s.seg.soilType(13), 2);
}

TEST(SegmentCompletion, ShearStrengthFromTheConeAndFrictionAngleFromTheBlowCount) {
  struct Case {
    int unitSystem;
    double cone;
    double expected;
  };
  for (const Case c : {Case{kEnglishUnits, 1500, 0.1}, Case{kSiUnits, 1500, 100}}) {
    TestEngine t;
    EngineState& s = t.s();
    EnglishPipe(s);
    s.input.unitSystem = c.unitSystem;
    SoilLayer clay = ClayRow(0, 0);
    clay.coneResistance = c.cone;
    SetRows(s, {clay, clay});
    s.input.soil(2).depth = 40;
    BuildSegmentTable(s);
    EXPECT_NEAR(s.seg.shearStrength(5), c.expected, 1e-12);
    EXPECT_EQ(s.seg.frictionAngle(5), 0);  // no blow count: the angle stays 0
  }
  // A sand at 10 psi (1.44 ksf at the bottom of segment 1) with blow
  // count 20 and no friction angle.
  TestEngine t;
  EngineState& s = t.s();
  EnglishPipe(s);
  SoilLayer sand = SandRow(0, 0, 1440);
  sand.blowCount = 20;
  SoilLayer deep = sand;
  deep.depth = 40;
  SetRows(s, {sand, deep});
  BuildSegmentTable(s);
  EXPECT_NEAR(s.seg.frictionAngle(1), 36.25, 1e-9);
}

TEST(FrictionAngleFromBlowCount, ReadsTheThreeStressCurvesThenTheCap) {
  struct Case {
    double n, psi, expected;
    const char* why;
  };
  const Case cases[] = {
      {0.5, 0, 8, "loose, at the surface: the 0 psi curve, below the cap"},
      {1, 4, 18.8, "0 psi curve pulled towards 30 degrees"},
      {20, 10, 36.25, "20 psi curve pulled towards 45, capped at 36.25"},
      {55, 10, 41.25, "N = 55 row, capped"},
      {7, 21, 30.5, "between 20 and 40 psi, 6 < N < 10"},
      {5, 25, 29.375, "between 20 and 40 psi, N <= 6 gives 30, capped"},
      {90, 30, 39.25, "N = 90 between 20 and 40 psi gives 50, capped"},
      {5, 45, 27.5, "40 psi and above, below N = 10: 31 held, capped"},
      {95, 50, 38, "40 psi and above, beyond N = 90: 44 held, capped"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FrictionAngleFromBlowCount(c.n, c.psi), c.expected, 1e-9) << c.why;
  }
}

// English sand, 125 pcf, 40 ft column: the stress passes 3.5 ksf at the
// bottom of segment 29.
class CriticalDepthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnglishPipe(s);
    SetRows(s, {SandRow(0, 30, 125), SandRow(40, 30, 125)});
    s.input.analysisDepth = 40;
  }
  TestEngine t;
  EngineState& s = t.s();
};

TEST_F(CriticalDepthTest, MethodOneFindsTheDepthAndLimitsTheStressBelowIt) {
  s.input.criticalDepthMethod = 1;
  BuildSegmentTable(s);
  EXPECT_DOUBLE_EQ(s.seg.criticalDepth, 29);
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(2, 28), 3.5);
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(2, 29), 3.625);
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(2, 40), 3.625);
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(1, 40), 3.625);
}

TEST_F(CriticalDepthTest, MethodOneWithoutEnoughStressLeavesNoLimitedStress) {
  s.input.criticalDepthMethod = 1;
  SetRows(s, {SandRow(0, 30, 50), SandRow(40, 30, 50)});  // 2 ksf at 40 ft
  BuildSegmentTable(s);
  EXPECT_EQ(s.seg.criticalDepth, 0);
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(2, 1), 0.05);
  for (int j = 2; j <= 40; ++j) EXPECT_EQ(s.seg.limitedStress(2, j), 0) << "segment " << j;
}

TEST_F(CriticalDepthTest, MethodZeroStopsASandOf34DegreesAtFifteenDiameters) {
  SetRows(s, {SandRow(0, 34, 100), SandRow(40, 34, 100)});
  BuildSegmentTable(s);
  // 15 x 2 ft = 30 ft; 0.1 ksf per foot.
  EXPECT_NEAR(s.seg.limitedStress(2, 29), 2.9, 1e-12);
  EXPECT_NEAR(s.seg.limitedStress(2, 30), 3.0, 1e-12);
  EXPECT_NEAR(s.seg.limitedStress(2, 40), 3.0, 1e-12);
  EXPECT_NEAR(s.seg.verticalStress(2, 40), 4.0, 1e-12);
}

TEST_F(CriticalDepthTest, MethodTwoTakesTheInputDepth) {
  s.input.criticalDepthMethod = 2;
  s.input.criticalDepth = 10.5;
  BuildSegmentTable(s);
  EXPECT_DOUBLE_EQ(s.seg.criticalDepth, 10.5);
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(2, 10), 1.25);
  // 1.25 at 10 ft plus half a foot of 125 pcf.
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(2, 11), 1.3125);
  EXPECT_DOUBLE_EQ(s.seg.limitedStress(2, 30), 1.3125);
}

}  // namespace
}  // namespace tavro::test
