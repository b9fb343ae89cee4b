#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineState.h"
#include "static/EndBearing.h"
#include "static/SoilState.h"
#include "static/StaticFixture.h"

namespace tavro::test {
namespace {

// The English pipe on one uniform soil from 0 to 60 ft, 60 segments of 1 ft.
class EndBearingTest : public ::testing::Test {
 protected:
  void Soil(SoilLayer row) {
    EnglishPipe(s);
    s.input.analysisDepth = 60;
    SoilLayer deep = row;
    deep.depth = 60;
    SetRows(s, {row, deep});
    BuildSegmentTable(s);
  }
  void Compute(int method) {
    ComputeUnitEndBearing(s, method);
  }
  double Top(int j) const { return s.side.unitEndBearing(1, j); }
  double Bottom(int j) const { return s.side.unitEndBearing(2, j); }

  TestEngine t;
  EngineState& s = t.s();
};

TEST_F(EndBearingTest, SandWithoutBearingFactorTakesTheApiChartFiveDegreesBelowItsAngle) {
  Soil(SandRow(0, 35));
  Compute(kApi);
  EXPECT_NEAR(Bottom(10), 40 * 1.0, 1e-9);  // Nq 40 at 30 degrees, 1 ksf at 10 ft
  Compute(kFhwa);
  Compute(kLambda);
  EXPECT_NEAR(Top(10), 40 * 0.9, 1e-9);
  EXPECT_EQ(s.seg.bearingFactor(10), 0) << "the estimate is the method's own; the segment keeps the row's 0";
}

TEST_F(EndBearingTest, ApiAndLambdaLimitFollowsNqWithoutAUserLimit) {
  SoilLayer sand = SandRow(0, 30, 200);
  sand.bearingFactor = 16;
  Soil(sand);
  for (int method : {kApi, kLambda}) {
    Compute(method);
    EXPECT_NEAR(Bottom(10), 16 * 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(Bottom(30), 80);  // 16 x 6 ksf is above the 80 ksf limit
  }
  s.input.unitSystem = kSiUnits;  // 200 kN/m3
  BuildSegmentTable(s);
  Compute(kApi);
  EXPECT_DOUBLE_EQ(Bottom(30), 3850);  // 2900 + 237.5 x 4 kPa
  // A user limit replaces the chart's.
  s.seg.maxUnitBearing(30) = 50;
  Compute(kApi);
  EXPECT_DOUBLE_EQ(Bottom(30), 50);
}

TEST_F(EndBearingTest, FhwaBlendsAlphaBetweenCurvesAndStopsGrowingAtTheStressCap) {
  // L / D = 50 ft / 2 ft = 25: halfway between the r = 20 and r = 30 curves.
  Soil(SandRow(0, 30));
  s.input.totalLength = s.input.embeddedLength = 50;
  Compute(kFhwa);
  EXPECT_NEAR(Bottom(1), 0.55 * 30 * 0.1, 1e-6);
  // 40 degrees: N'q = 0.75 x 160, the limit 2 x 208.8 ksf lies above the
  // capped stress of 150 kPa.
  Soil(SandRow(0, 40));
  s.input.totalLength = s.input.embeddedLength = 50;
  Compute(kFhwa);
  const double capped = 0.75 * 160 * 3.1328320103127485;
  EXPECT_NEAR(Bottom(20), 0.75 * 160 * 2.0, 1e-6);
  EXPECT_NEAR(Bottom(40), capped, 1e-6);
  EXPECT_NEAR(Bottom(60), capped, 1e-6);
}

TEST_F(EndBearingTest, UsaceHoldsTheStressCapturedAtTheFirstSegmentBelowFifteenDiametersPlusOne) {
  Soil(SandRow(0, 34));
  Compute(kUsace);
  const double nq = 43;  // 30 + (34 - 32) / 4 x 26
  // Top of segment 32 at 31 ft is not below 15 D + 1 = 31 ft.
  EXPECT_NEAR(Top(32), nq * 3.1, 1e-6);
  EXPECT_NEAR(Bottom(32), nq * 3.2, 1e-6);
  // From segment 33 on: the limited stress there (3.0 ksf at 15 D).
  for (int j : {33, 45, 60}) {
    EXPECT_NEAR(Top(j), nq * 3.0, 1e-6) << "segment " << j;
    EXPECT_NEAR(Bottom(j), nq * 3.0, 1e-6) << "segment " << j;
  }
}

TEST_F(EndBearingTest, NgiBearsNothingWhereTheConeOrTheStressIsZero) {
  SoilLayer sand = SandRow(0, 35);
  sand.coneResistance = 100000;  // psf
  Soil(sand);
  Compute(kNgi);
  EXPECT_EQ(Top(1), 0);  // no stress at the ground surface
  // Dr = 0.4 ln(100 / (22 sqrt(2.1168 x 0.1))); open pile 0.7 qc / (1 + 3 Dr^2)
  const double dr = 0.4 * std::log(100 / (22 * std::sqrt(2.1168 * 0.1)));
  EXPECT_NEAR(Bottom(1), 70 / (1 + 3 * dr * dr), 1e-4);

  // No cone resistance anywhere and no blow count: qc = 0.
  Soil(SandRow(0, 35));
  Compute(kNgi);
  for (int j = 1; j <= 60; ++j) {
    EXPECT_EQ(Top(j), 0);
    EXPECT_EQ(Bottom(j), 0);
  }
}

TEST_F(EndBearingTest, ConeMethodsInClayUseTheIcpRuleOrFallBackToNineSu) {
  struct Case {
    int method;
    double insideDiameter;
    int plugCondition;
    int drained;
    double expected;  // ksf; qc = 20 ksf, su = 1 ksf
  };
  const Case cases[] = {
      {kIcpMtd, 22, 0, 1, 9},   // open pile, plug computed: 9 su
      {kFugro, 22, 0, 0, 9},
      {kUwa, 22, 0, 1, 9},
      {kIcpMtd, 22, 2, 1, 32},  // unplugged, drained: 1.6 qc
      {kFugro, 22, 2, 0, 20},   // unplugged, undrained: qc
      {kUwa, 0, 0, 1, 26},      // closed, drained: 1.3 qc
      {kIcpMtd, 0, 0, 0, 16},   // closed, undrained: 0.8 qc
      {kUwa, 22, 1, 1, 13},     // plugged, drained: 0.65 qc
      {kFugro, 22, 1, 0, 8},    // plugged, undrained: 0.4 qc
      {kIcpMtd, 22, 2, 3, 9},   // no drainage condition: 9 su
      {kNgi, 22, 2, 1, 9},      // NGI and the classic methods: 9 su
      {kApi, 0, 0, 1, 9},
  };
  for (const Case& c : cases) {
    SoilLayer clay = ClayRow(0, 1);
    clay.coneResistance = 20000;
    Soil(clay);
    s.input.enhancedInsideDiameter = c.insideDiameter;
    s.input.plugCondition = c.plugCondition;
    s.input.drainedClay = c.drained;
    Compute(c.method);
    EXPECT_NEAR(Top(5), c.expected, 1e-5) << "method " << c.method << " Di " << c.insideDiameter << " plug "
                                          << c.plugCondition << " drained " << c.drained;
    EXPECT_EQ(Top(5), Bottom(5));
  }
}

TEST_F(EndBearingTest, AUserLimitOfZeroStopsClayButNotTheConeAndUsaceSands) {
  SoilLayer clay = ClayRow(0, 1);
  clay.maxUnitBearing = 0;
  Soil(clay);
  Compute(kApi);
  EXPECT_EQ(Top(5), 0);
  SoilLayer sand = SandRow(0, 34);
  sand.maxUnitBearing = 0;
  sand.coneResistance = 100000;
  Soil(sand);
  for (int method : {kUsace, kNgi, kIcpMtd, kFugro, kUwa}) {
    Compute(method);
    EXPECT_GT(Bottom(5), 1) << "method " << method;
  }
}

TEST_F(EndBearingTest, AZeroDiameterGivesZeroEndBearingNotANan) {
  SoilLayer sand = SandRow(0, 34);
  sand.coneResistance = 100000;
  Soil(sand);
  s.input.outsideDiameter = 0;
  for (int method : {kFhwa, kIcpMtd, kFugro, kUwa}) {
    Compute(method);
    for (int j = 1; j <= 60; ++j) {
      EXPECT_EQ(Top(j), 0) << "method " << method;
      EXPECT_EQ(Bottom(j), 0) << "method " << method;
    }
  }
}

TEST_F(EndBearingTest, ConeResistanceComesFromTheRowsThenTheProfileThenTheBlowCount) {
  SoilLayer sand = SandRow(0, 34);
  sand.blowCount = 10;
  Soil(sand);
  EXPECT_NEAR(EndBearingConeResistance(s, 5), 2.8 * 10 * 2.1168, 1e-5);
  s.cpt.points = {{2, 50000}, {6, 90000}};
  EXPECT_DOUBLE_EQ(EndBearingConeResistance(s, 1), 50);  // above the first point
  EXPECT_DOUBLE_EQ(EndBearingConeResistance(s, 5), 70);  // 4 ft
  EXPECT_DOUBLE_EQ(EndBearingConeResistance(s, 9), 90);  // below the last point
  s.seg.coneResistance(5) = 30000;
  EXPECT_DOUBLE_EQ(EndBearingConeResistance(s, 5), 30);
}

}  // namespace
}  // namespace tavro::test
