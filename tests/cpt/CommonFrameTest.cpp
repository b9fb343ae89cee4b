#include <gtest/gtest.h>

#include <cmath>

#include "CptFixture.h"
#include "cpt/CommonFrame.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro::test {
namespace {

// ---------------------------------------------------------------------------
// Cone resistance of a sand segment

TEST(SegmentConeResistance, ProfileIsReadAtTheAlongPileDepthAndHeldAtItsEnds) {
  // A battered pile: segments 0.8 m tall, nodes 1 m apart along the pile.
  CptColumn c({.unitSystem = 2, .segments = 10, .increment = 1, .depthStep = 0.8, .length = 8});
  c.CptProfile({{1.5, 1000}, {3.5, 3000}, {5.5, 2000}});
  EXPECT_DOUBLE_EQ(SegmentConeResistance(c.s(), 1), 1000);  // 0 m: above the first point
  EXPECT_DOUBLE_EQ(SegmentConeResistance(c.s(), 2), 1000);  // 1 m
  EXPECT_DOUBLE_EQ(SegmentConeResistance(c.s(), 3), 1500);  // 2 m along the pile, not 1.6 m
  EXPECT_DOUBLE_EQ(SegmentConeResistance(c.s(), 6), 2250);  // 5 m
  EXPECT_DOUBLE_EQ(SegmentConeResistance(c.s(), 8), 2000);  // 7 m: below the last point
}

TEST(SegmentConeResistance, SoilTableFirstThenProfileThenBlowCount) {
  struct Case {
    const char* what;
    int unitSystem;
    double tableValue;
    bool profile;
    double blows;
    double expected;
  };
  const Case cases[] = {
      {"SI table value", 2, 12000, true, 10, 12000},
      {"SI profile", 2, 0, true, 10, 4000},
      {"SI 10 blows: 28 pa", 2, 0, false, 10, 2799.999952316284},
      {"English table value in psf", 1, 300000, false, 10, 300},
      {"English profile in psf", 1, 0, true, 10, 4},
      {"English 10 blows: no division by 1000", 1, 0, false, 10, 58.47952838489789},
      {"table value below 1e-5 counts as none", 2, 5e-6, false, 10, 2799.999952316284},
  };
  for (const Case& k : cases) {
    CptColumn c({.unitSystem = k.unitSystem});
    if (k.profile) c.CptProfile({{0, 4000}, {20, 4000}});
    c.Sand(3, 35, k.tableValue, k.blows);
    EXPECT_DOUBLE_EQ(SegmentConeResistance(c.s(), 3), k.expected) << k.what;
  }
}

// ---------------------------------------------------------------------------
// Interface angle of clay and the plasticity-index check

TEST(InterfaceAngleFromPI, TableAtAndBeyondItsEnds) {
  const std::pair<double, double> cases[] = {
      {-1, 34}, {0, 34}, {2.5, 33}, {10, 29}, {12.5, 28}, {20, 24.5}, {47.5, (sp(15.2f) + sp(14.7f)) / 2},
      {80, 8.5}, {95, 8.5}};
  for (const auto& [pi, delta] : cases) EXPECT_DOUBLE_EQ(InterfaceAngleFromPI(pi), delta) << "PI " << pi;
}

TEST(CheckPlasticIndex, OnlyANegativeIndexIsReported) {
  CptColumn c;
  c.Clay(1, 50, 25, 1, -1);
  c.Clay(2, 50, 25, 1, 0);
  CheckPlasticIndex(c.s(), 1, kIcpMtd);
  CheckPlasticIndex(c.s(), 2, kIcpMtd);
  WriteRecorded(c.s());
  EXPECT_EQ(c.s().report.Contents(), " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\n");
}

// ---------------------------------------------------------------------------
// MTD clay rule

// SI pile of 600 mm, closed: R* = 300 mm. Segment 3 lies 6 m above the tip
// of the 8 m pile: h / R* = 20.
PileColumn MtdPile(int unitSystem = 2) {
  return {.unitSystem = unitSystem, .segments = 12, .increment = 1, .length = 8, .diameter = 600};
}
void FillMtdClay(CptColumn& c) {
  for (int j = 1; j <= 12; ++j) {
    c.Clay(j, 100, 50, 2, 12.5);
    c.Stress(j, 40, 60);
  }
}

TEST(MtdClayFriction, WorkedSegment) {
  // Kc = (2 - 0.625 log10 2) 2^0.42 20^-0.2, delta = 28 degrees (PI 12.5);
  // tau = 0.8 Kc sv tan(delta).
  CptColumn c(MtdPile());
  FillMtdClay(c);
  MtdClayFriction(c.s(), 3, kFugro);
  EXPECT_NEAR(c.Top(3), 22.655544412203202, 1e-9);
  EXPECT_NEAR(c.Bottom(3), 33.983316618304805, 1e-9);
  EXPECT_EQ(c.s().side.plugUnitFriction(1, 3, kFugro), c.Top(3));
  EXPECT_EQ(c.s().side.plugUnitFriction(2, 3, kFugro), c.Bottom(3));
  EXPECT_EQ(c.s().report.Contents(), "");
}

TEST(MtdClayFriction, FrictionFatigueRatioNeverBelowEight) {
  // Segment 8 lies 1 m (h / R* = 3.3) above the tip, segment 9 at the tip,
  // segment 11 below it: all compute with h / R* = 8.
  CptColumn c(MtdPile());
  FillMtdClay(c);
  for (int j : {8, 9, 11}) {
    MtdClayFriction(c.s(), j, kUwa);
    EXPECT_NEAR(c.Bottom(j), 40.81819204943776, 1e-9) << "segment " << j;
  }
}

TEST(MtdClayFriction, MissingPlasticIndexUsesThirtyFourDegrees) {
  CptColumn c(MtdPile());
  FillMtdClay(c);
  c.Clay(3, 100, 50, 2, -1);
  MtdClayFriction(c.s(), 3, kIcpMtd);
  const double tan34over28 = std::tan(34 / kDegreesPerRadian) / std::tan(28 / kDegreesPerRadian);
  EXPECT_NEAR(c.Bottom(3), 33.983316618304805 * tan34over28, 1e-9);
  WriteRecorded(c.s());
  EXPECT_EQ(c.s().report.Contents(), " ERROR - NO DATA FOUND FOR PLASTIC INDEX.\n");
}

TEST(MtdClayFriction, DegenerateStrengthsAndYieldStressRatioStayFinite) {
  // Without both strengths the sensitivity term is 0 (sensitivity 1); a
  // yield stress ratio of zero or below gives no friction.
  const double unitSensitivity = 33.983316618304805 * 2 / (2 - sp(0.625f) * std::log10(2.0));
  struct Case {
    const char* what;
    double su, sur, ysr, expected;
  };
  const Case cases[] = {
      {"zero remolded strength", 100, 0, 2, unitSensitivity},
      {"zero shear strength", 0, 50, 2, unitSensitivity},
      {"negative remolded strength", 100, -5, 2, unitSensitivity},
      {"zero yield stress ratio", 100, 50, 0, 0},
      {"negative yield stress ratio", 100, 50, -2, 0},
  };
  for (const Case& k : cases) {
    CptColumn c(MtdPile());
    FillMtdClay(c);
    c.Clay(3, k.su, k.sur, k.ysr, 12.5);
    MtdClayFriction(c.s(), 3, kIcpMtd);
    EXPECT_TRUE(std::isfinite(c.Top(3)) && std::isfinite(c.Bottom(3))) << k.what;
    EXPECT_NEAR(c.Bottom(3), k.expected, 1e-9) << k.what;
  }
}

TEST(MtdClayFriction, SiFloorsTheBottomStressInTheSegmentTable) {
  for (int unitSystem : {1, 2}) {
    CptColumn c(MtdPile(unitSystem));
    FillMtdClay(c);
    c.Stress(3, 0, 0);
    MtdClayFriction(c.s(), 3, kIcpMtd);
    EXPECT_EQ(c.s().seg.verticalStress(2, 3), unitSystem == 2 ? 1e-10 : 0.0);
    EXPECT_EQ(c.s().seg.verticalStress(1, 3), 0.0);
    EXPECT_TRUE(std::isfinite(c.Bottom(3)));
  }
}

TEST(MtdClayFriction, ShortTipDistanceWarningOnlyAboveTheTip) {
  // 8 R* = 2.4 m: segments 7 (2 m above the tip) and 8 (1 m) warn; segment
  // 9 (top at the tip) and 10 (below) do not.
  CptColumn c(MtdPile());
  FillMtdClay(c);
  for (int j = 1; j <= 10; ++j) MtdClayFriction(c.s(), j, kIcpMtd);
  WriteRecorded(c.s());
  EXPECT_EQ(c.s().report.Contents(),
            " WARNING - h/R SHOULD BE GREATER THAN 8.\n"
            " WARNING - h/R SHOULD BE GREATER THAN 8.\n");
}

// ---------------------------------------------------------------------------
// Node loop

// Segment values that jump at every boundary: top 10 j, bottom 10 j + 5.
void FillJumpingValues(CptColumn& c) {
  for (int j = 1; j <= c.s().seg.segmentCount; ++j) {
    c.s().side.segmentUnitSide(1, j) = 10.0 * j;
    c.s().side.segmentUnitSide(2, j) = 10.0 * j + 5;
  }
}

TEST(AccumulateSideResistance, ZeroFrictionLengthAndBoundaryNodes) {
  CptColumn c({.unitSystem = 2, .segments = 10, .increment = 1, .length = 8, .diameter = 600});
  FillJumpingValues(c);
  c.s().input.zeroFrictionLength = 3;
  AccumulateSideResistance(c.s(), 9);
  const SideArrays& side = c.s().side;
  const double perimeter = sp(3.14159f) * 0.6;
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(side.nodeUnitSide(k), 0.0) << "node " << k;
  // A node on a segment boundary takes the bottom value of the segment above.
  for (int k = 4; k <= 9; ++k) EXPECT_DOUBLE_EQ(side.nodeUnitSide(k), 10.0 * (k - 1) + 5) << "node " << k;
  EXPECT_EQ(side.sideIncrement(2), 0.0);
  EXPECT_DOUBLE_EQ(side.sideIncrement(4), 0.5 * perimeter * 35);  // half a trapezoid
  EXPECT_DOUBLE_EQ(side.sideIncrement(5), 0.5 * perimeter * (35 + 45));
  double sum = 0;
  for (int k = 2; k <= 9; ++k) sum += side.sideIncrement(k);
  EXPECT_DOUBLE_EQ(c.s().capacity.sideResistance(kUwa, 9), sum);
  EXPECT_DOUBLE_EQ(c.s().capacity.unfactoredSide(kUwa, 9), sum);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(side.transferUnitSide(k), side.nodeUnitSide(k));
}

TEST(AccumulateSideResistance, NodeDepthsAreVerticalOnReturn) {
  CptColumn c({.unitSystem = 2, .segments = 10, .increment = 1, .depthStep = 0.8, .length = 8});
  FillJumpingValues(c);
  AccumulateSideResistance(c.s(), 6);
  for (int k = 1; k <= 10; ++k) EXPECT_DOUBLE_EQ(c.s().side.nodeDepth(k), (k - 1) * 0.8) << "node " << k;
  EXPECT_EQ(c.s().side.nodeUnitSide(1), 10.0);
  EXPECT_DOUBLE_EQ(c.s().side.nodeUnitSide(3), 25.0);
}

// The side resistance is the LRFD-factored sum; the sum before the factors
// is kept beside it, whatever the reduced-friction switch.
TEST(AccumulateSideResistance, LrfdFactorsAndTheUnfactoredSum) {
  for (int reduced : {0, 1}) {
    CptColumn c({.unitSystem = 1, .segments = 10, .increment = 1, .length = 8, .diameter = 24});
    FillJumpingValues(c);
    for (int j = 1; j <= 10; ++j) c.s().seg.lrfdFrictionFactor(j) = 0.7;
    c.s().input.reducedFrictionForLoadTransfer = reduced;
    AccumulateSideResistance(c.s(), 8);
    const SideArrays& side = c.s().side;
    double plain = 0;
    for (int k = 2; k <= 9; ++k) {
      plain += side.sideIncrement(k);
      EXPECT_NEAR(c.s().capacity.sideResistance(kFugro, k), 0.7 * plain, 1e-12 * plain);
      EXPECT_NEAR(c.s().capacity.unfactoredSide(kFugro, k), plain, 1e-12 * plain) << "reduced " << reduced;
    }
    EXPECT_EQ(c.s().capacity.unfactoredSide(kFugro, 1), 0.0);
    EXPECT_DOUBLE_EQ(side.sideIncrement(2), 0.5 * sp(3.14159f) * 2.0 * (10 + 15));
  }
}

TEST(AccumulateSideResistance, SingleNodePile) {
  CptColumn c({.unitSystem = 2, .segments = 4, .increment = 1, .length = 0.6});
  FillJumpingValues(c);
  c.s().side.sideIncrement(2) = -1;
  AccumulateSideResistance(c.s(), 7);
  StoreNodeUnitSide(c.s(), kIcpMtd);
  EXPECT_EQ(c.s().seg.nodeCount, 1);
  EXPECT_EQ(c.s().side.nodeUnitSide(1), 10.0);
  EXPECT_EQ(c.s().side.sideIncrement(2), -1.0);  // no increment computed
  EXPECT_EQ(c.s().side.nodeDepth(2), 1.0);
  EXPECT_EQ(c.s().capacity.sideResistance(kIcpMtd, 1), 0.0);
  EXPECT_EQ(c.s().capacity.nodeUnitSideResistance(kIcpMtd, 1), 10.0);
}

TEST(AccumulateSideResistance, NodesBelowTheLastSegmentUseItsFactor) {
  // Three segments, five nodes: the increments ending at nodes 4 and 5 take
  // the factor of segment 3, not the unset entries past it.
  CptColumn c({.unitSystem = 2, .segments = 3, .increment = 1, .length = 4});
  FillJumpingValues(c);
  c.s().seg.lrfdFrictionFactor(3) = 0.5;
  c.s().seg.lrfdFrictionFactor(4) = 99;
  c.s().seg.lrfdFrictionFactor(5) = 99;
  AccumulateSideResistance(c.s(), 6);
  const SideArrays& side = c.s().side;
  EXPECT_EQ(side.nodeUnitSide(5), 35.0);  // held at the bottom of segment 3
  const double factored =
      side.sideIncrement(2) + 0.5 * (side.sideIncrement(3) + side.sideIncrement(4) + side.sideIncrement(5));
  EXPECT_DOUBLE_EQ(c.s().capacity.sideResistance(kNgi, 5), factored);
}

}  // namespace
}  // namespace tavro::test
