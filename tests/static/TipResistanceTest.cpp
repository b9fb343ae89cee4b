#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineState.h"
#include "static/SoilState.h"
#include "static/StaticFixture.h"
#include "static/TipResistance.h"

namespace tavro::test {
namespace {

// Full section of the 24-inch pile, ft2, and its wall annulus (22-inch
// inside diameter).
const double kFullArea = sp(0.7853975f) * 4;
const double kWallArea = sp(0.7853975f) * (24 * 24 - 22 * 22) / 144.0;

class TipResistanceTest : public ::testing::Test {
 protected:
  // Uniform soil from 0 to 30 ft under the English pipe.
  void Soil(SoilLayer row) {
    SoilLayer deep = row;
    deep.depth = 30;
    SetRows(s, {row, deep});
  }
  void Closed() {
    s.input.insideDiameter = 0;
    s.input.enhancedInsideDiameter = 0;
    s.input.closedEnd = 1;
  }
  void Compute(int method) {
    BuildSegmentTable(s);
    ComputeTipResistance(s, method);
  }
  double Tip(int method, int node) const { return s.capacity.tipResistance(method, node); }

  void SetUp() override { EnglishPipe(s); }
  TestEngine t;
  EngineState& s = t.s();
};

TEST_F(TipResistanceTest, AClosedPileAveragesTheEndBearingOverOneAndAHalfDiametersAboutTheTip) {
  Soil(ClayRow(0, 1));  // 9 ksf everywhere
  Closed();
  Compute(kApi);
  // Node 1 integrates from the ground to 3 ft over the 6 ft zone.
  EXPECT_NEAR(Tip(kApi, 1), 4.5 * kFullArea, 1e-9);
  EXPECT_NEAR(Tip(kApi, 2), 9 * kFullArea * 4 / 6, 1e-9);
  for (int i : {4, 11, 21}) EXPECT_NEAR(Tip(kApi, i), 9 * kFullArea, 1e-9) << "node " << i;
  for (int i = 1; i <= 21; ++i) {
    EXPECT_EQ(s.capacity.tipControl(kApi, i), kTipPlugged);
    EXPECT_EQ(s.capacity.plugLength(kApi, i), 0);
  }
  // A tapered pile bears on the section left at its tip.
  s.input.taperAngle = 0.5;
  Compute(kApi);
  const double tipDiameter = 2 - 2 * 20 * std::tan(0.5 * sp(0.01745f));
  EXPECT_NEAR(Tip(kApi, 11), 9 * sp(0.7853975f) * tipDiameter * tipDiameter, 1e-9);
}

TEST_F(TipResistanceTest, TheAverageBelowTheLastSegmentHoldsItsBottomValue) {
  // API sand: Nq 20 x 0.1 z ksf = 2 z ksf; the soil column ends at 21 ft.
  Soil(SandRow(0, 30));
  Closed();
  s.input.analysisDepth = 21;
  Compute(kApi);
  // (integral of 2 z from 17 to 21, then 42 ksf held to 23 ft) / 6 ft
  EXPECT_NEAR(Tip(kApi, 21), (152.0 + 84.0) / 6 * kFullArea, 1e-9);
}

TEST_F(TipResistanceTest, UnpluggedTipIsTheWallBearingAndThePlugGrowsWithThePile) {
  Soil(ClayRow(0, 1));
  s.input.plugCondition = 2;
  Compute(kApi);
  for (int i = 1; i <= 21; ++i) {
    EXPECT_NEAR(Tip(kApi, i), 9 * kWallArea, 1e-9) << "node " << i;
    EXPECT_EQ(s.capacity.tipControl(kApi, i), kTipUnplugged);
    EXPECT_DOUBLE_EQ(s.capacity.plugLength(kApi, i), i - 1.0);
  }
}

TEST_F(TipResistanceTest, PluggedTipIsAlwaysTheAveragedEndBearing) {
  Soil(ClayRow(0, 1));
  Closed();
  Compute(kApi);
  double closed[22];
  for (int i = 1; i <= 21; ++i) closed[i] = Tip(kApi, i);
  EnglishPipe(s);
  Soil(ClayRow(0, 1));
  s.input.plugCondition = 1;
  Compute(kApi);
  for (int i = 1; i <= 21; ++i) {
    EXPECT_DOUBLE_EQ(Tip(kApi, i), closed[i]) << "node " << i;
    EXPECT_EQ(s.capacity.tipControl(kApi, i), kTipPlugged);
  }
  // The plug still forms while the wall and plug friction stay below it.
  EXPECT_DOUBLE_EQ(s.capacity.plugLength(kApi, 2), 1);
  EXPECT_DOUBLE_EQ(s.capacity.plugLength(kApi, 3), 2);
}

TEST_F(TipResistanceTest, ComputedPlugSwitchesToPluggedOnceWallAndPlugFrictionPassTheAverage) {
  // FUGRO in clay: no cone resistance, so the open wall bears nothing;
  // 1 ksf of plug friction gives 1.570795 x 22 in x 1 ft x 2 / 12 per foot.
  Soil(ClayRow(0, 1));
  for (int j = 1; j <= kMaxSegments; ++j) {
    s.side.plugUnitFriction(1, j, kFugro) = 1;
    s.side.plugUnitFriction(2, j, kFugro) = 1;
  }
  Compute(kFugro);
  const double perFoot = sp(1.570795f) * 22 * 2 / 12;
  const double averaged = 9 * kFullArea;
  const double expectedTip[] = {0, perFoot, 2 * perFoot, 3 * perFoot, 4 * perFoot, averaged, averaged};
  const int expectedControl[] = {2, 2, 2, 2, 2, 1, 1};
  const double partial = 4 + (averaged - 4 * perFoot) / perFoot;
  const double expectedLength[] = {0, 1, 2, 3, 4, partial, partial};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_NEAR(Tip(kFugro, i), expectedTip[i - 1], 1e-9) << "node " << i;
    EXPECT_EQ(s.capacity.tipControl(kFugro, i), expectedControl[i - 1]) << "node " << i;
    EXPECT_NEAR(s.capacity.plugLength(kFugro, i), expectedLength[i - 1], 1e-9) << "node " << i;
  }
}

TEST_F(TipResistanceTest, OnlyThePlugWithinTheEnhancedEndSectionCarriesFriction) {
  // FUGRO in clay as above, with a 3 ft enhanced end section of the same
  // inside diameter: the plug friction stops growing once the tip is 3 ft
  // deep, and the wall (no cone resistance) bears nothing.
  Soil(ClayRow(0, 1));
  for (int j = 1; j <= kMaxSegments; ++j) {
    s.side.plugUnitFriction(1, j, kFugro) = 1;
    s.side.plugUnitFriction(2, j, kFugro) = 1;
  }
  s.input.enhancedLength = 3;
  Compute(kFugro);
  const double perFoot = sp(1.570795f) * 22 * 2 / 12;
  for (int i = 1; i <= 21; ++i) {
    EXPECT_NEAR(Tip(kFugro, i), perFoot * std::min(i - 1, 3), 1e-9) << "node " << i;
    EXPECT_EQ(s.capacity.tipControl(kFugro, i), kTipUnplugged) << "node " << i;
    EXPECT_DOUBLE_EQ(s.capacity.plugLength(kFugro, i), i - 1.0) << "node " << i;
  }

  // An enhanced end section closed at the tip (inside diameter 0): the wall
  // is the full section; once the zone lies wholly below the ground it
  // equals the averaged end bearing, and the tip counts as plugged.
  s.input.enhancedInsideDiameter = 0;
  Compute(kApi);
  for (int i = 1; i <= 3; ++i) EXPECT_LT(Tip(kApi, i), 9 * kFullArea - 1e-6) << "node " << i;
  for (int i = 4; i <= 21; ++i) {
    EXPECT_NEAR(Tip(kApi, i), 9 * kFullArea, 1e-9) << "node " << i;
    EXPECT_EQ(s.capacity.tipControl(kApi, i), kTipPlugged) << "node " << i;
  }
}

TEST_F(TipResistanceTest, AUserEndBearingLimitCapsTheAveragedTipThroughTheAverageOfTheLimit) {
  // ICP/MTD sand with qc = 100 ksf: the open wall alone bears 50 kip, far
  // above the user limit of 1 ksf down to 10 ft and 3 ksf below.
  SoilLayer upper = SandRow(0, 30), lower = SandRow(10, 30);
  upper.coneResistance = lower.coneResistance = 100000;
  upper.maxUnitBearing = 1;
  lower.maxUnitBearing = 3;
  SoilLayer top = upper, bottom = lower;
  top.depth = 10;
  bottom.depth = 30;
  SetRows(s, {upper, top, lower, bottom});
  Compute(kIcpMtd);
  EXPECT_NEAR(Tip(kIcpMtd, 1), 1 * kFullArea / 2, 1e-9);
  EXPECT_NEAR(Tip(kIcpMtd, 5), 1 * kFullArea, 1e-9);
  EXPECT_NEAR(Tip(kIcpMtd, 11), 2 * kFullArea, 1e-9);  // half the zone on either side of 10 ft
  EXPECT_NEAR(Tip(kIcpMtd, 21), 3 * kFullArea, 1e-9);
}

TEST_F(TipResistanceTest, TheLastSegmentBottomReadsItsOwnConeResistance) {
  // NGI on an open unplugged tip bears the cone on the wall; qc rises from
  // 10 to 20 ksf over the 10 ft column, 10 segments, 11 nodes.
  SoilLayer r1 = SandRow(0, 30), r2 = SandRow(10, 30);
  r1.coneResistance = 10000;
  r2.coneResistance = 20000;
  SetRows(s, {r1, r2});
  s.input.analysisDepth = 10;
  s.input.totalLength = s.input.embeddedLength = 10;
  s.input.plugCondition = 2;
  Compute(kNgi);
  EXPECT_NEAR(Tip(kNgi, 9), 18.5 * kWallArea, 1e-9);   // bottom of segment 8: segment 9
  EXPECT_NEAR(Tip(kNgi, 10), 19.5 * kWallArea, 1e-9);  // bottom of segment 9: segment 10
  EXPECT_NEAR(Tip(kNgi, 11), 19.5 * kWallArea, 1e-9);  // bottom of segment 10: its own
}

TEST_F(TipResistanceTest, SelfWeightIsBuoyantBelowTheWaterTable) {
  const double annulus = sp(0.7853975f) * (24 * 24 - 22 * 22) / 144.0;
  const double steel = sp(0.49f), water = sp(0.0624f);
  struct Case {
    const char* what;
    double waterTable, stickup, area;
    int closedEnd;
    double expectedAt10ft;
  };
  const Case cases[] = {
      {"dry pile", 99999.0, 0, 0, 0, steel * annulus * 10},
      {"water table at 0.5 ft taken at 0.1 ft", 0.5, 0, 0, 0,
       steel * annulus * 0.1 + (steel - water) * annulus * 9.9},
      {"stickup weight added", 99999.0, 2, 0, 0, steel * annulus * 12},
      {"closed pipe displaces its whole outline", 5, 0, 50, 1,
       steel * 50 / 144 * 10 - water * sp(0.7853975f) * 4 * 5},
  };
  for (const Case& c : cases) {
    EnglishPipe(s);
    s.input.lowUnitWeightDepth = c.waterTable;
    s.input.stickupLength = c.stickup;
    s.input.crossSectionArea = s.input.sectionArea = c.area;
    s.input.closedEnd = c.closedEnd;
    EXPECT_NEAR(PileSelfWeight(s, 10), c.expectedAt10ft, 1e-9) << c.what;
  }
  EXPECT_DOUBLE_EQ(s.input.lowUnitWeightDepth, 5);

  // In tension the tip column holds the self weight.
  EnglishPipe(s);
  Soil(ClayRow(0, 1));
  s.input.loadingType = 1;
  s.input.lowUnitWeightDepth = 0.5;
  Compute(kApi);
  EXPECT_DOUBLE_EQ(s.input.lowUnitWeightDepth, 0.5) << "the input stays as given";
  EXPECT_NEAR(Tip(kApi, 11), steel * annulus * sp(0.1f) + (steel - water) * annulus * (10 - sp(0.1f)), 1e-12);
  EXPECT_EQ(Tip(kApi, 1), 0);
}

}  // namespace
}  // namespace tavro::test
