// The node loop of FHWA and USACE: node limits, limit trapezoid, tension
// reduction, taper, LRFD sums and the results left for the capacity table.
#include <gtest/gtest.h>

#include <cmath>

#include "SideFixture.h"
#include "engine/EngineState.h"
#include "side/ClassicNodeLoop.h"
#include "side/SideMethods.h"

namespace tavro {
namespace {

using test::SetUpColumn;
using test::TestEngine;

constexpr double kPi = 3.141590118408203;

// A 12-inch pile (P = pi ft) 4 ft long in 1-ft segments whose unit side
// resistance grows as 0.5 z ksf: nodes at z = 0..4 read 0, 0.5, 1, 1.5, 2.
void LinearProfile(EngineState& s) {
  SetUpColumn(s, kEnglishUnits, 6, 1.0, 4, 12.0);
  for (int j = 1; j <= 6; ++j) {
    s.side.segmentUnitSide(1, j) = 0.5 * (j - 1);
    s.side.segmentUnitSide(2, j) = 0.5 * j;
  }
}

TEST(ClassicNodeLoopTest, LimitTrapezoidAndCappedNodeValues) {
  TestEngine t;
  EngineState& s = t.s();
  LinearProfile(s);
  for (int j = 1; j <= 6; ++j) s.seg.maxUnitFriction(j) = 1.2;
  AccumulateLimitedSideResistance(s, kFhwa, true);

  // Node values capped at 1.2; the increment into node 4, 0.5 P (1 + 1.5),
  // exceeds the limit trapezoid 1.2 P; the one into node 5 starts from the
  // capped 1.2.
  const double unit[] = {0, 0.5, 1.0, 1.2, 1.2};
  const double cumulative[] = {0, 0.25, 1.0, 2.2, 3.4};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(s.capacity.nodeUnitSideResistance(kFhwa, k), unit[k - 1], 1e-12) << "node " << k;
    EXPECT_NEAR(s.capacity.sideResistance(kFhwa, k), cumulative[k - 1] * kPi, 1e-9) << "node " << k;
  }
  EXPECT_NEAR(s.side.limitIncrement(4), 1.2 * kPi, 1e-9);
}

// Node k takes the limit of segment k, the segment below its tip.
TEST(ClassicNodeLoopTest, NodeLimitTakenBySegmentNumber) {
  TestEngine t;
  EngineState& s = t.s();
  LinearProfile(s);
  s.seg.maxUnitFriction(4) = 1.2;
  AccumulateLimitedSideResistance(s, kUsace, false);
  EXPECT_NEAR(s.capacity.nodeUnitSideResistance(kUsace, 4), 1.2, 1e-12);
  EXPECT_NEAR(s.capacity.nodeUnitSideResistance(kUsace, 5), 2.0, 1e-12);
  // 0.25 + 0.75 + 1.25 + 0.5 (1.2 + 2.0)
  EXPECT_NEAR(s.capacity.sideResistance(kUsace, 5), 3.85 * kPi, 1e-9);
}

// Tension: the reduction factor applies to the node value before its cap.
TEST(ClassicNodeLoopTest, TensionFactorBeforeTheCap) {
  TestEngine t;
  EngineState& s = t.s();
  LinearProfile(s);
  s.input.loadingType = 1;
  s.input.tensionReductionFactor = 0.5;
  for (int j = 1; j <= 6; ++j) s.seg.maxUnitFriction(j) = 0.8;
  AccumulateLimitedSideResistance(s, kFhwa, true);
  const double unit[] = {0, 0.25, 0.5, 0.75, 0.8};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(s.capacity.nodeUnitSideResistance(kFhwa, k), unit[k - 1], 1e-12) << "node " << k;
  }
  // 0.125 + 0.375 + 0.625 + min(0.5 (0.75 + 1.0), 0.8)
  EXPECT_NEAR(s.capacity.sideResistance(kFhwa, 5), 1.925 * kPi, 1e-9);
}

// LRFD factors on the increments; the plain sums are kept beside them;
// both start at 0 at the pile head whatever the table held.
TEST(ClassicNodeLoopTest, FactoredAndUnfactoredSums) {
  TestEngine t;
  EngineState& s = t.s();
  LinearProfile(s);
  for (int j = 1; j <= 6; ++j) s.seg.lrfdFrictionFactor(j) = 0.5;
  s.capacity.sideResistance(kUsace, 1) = 99;
  AccumulateLimitedSideResistance(s, kUsace, false);
  EXPECT_EQ(s.capacity.sideResistance(kUsace, 1), 0);
  EXPECT_EQ(s.capacity.unfactoredSide(kUsace, 1), 0);
  EXPECT_NEAR(s.capacity.sideResistance(kUsace, 5), 0.5 * 4.0 * kPi, 1e-9);
  EXPECT_NEAR(s.capacity.unfactoredSide(kUsace, 5), 4.0 * kPi, 1e-9);
}

// FHWA takes the perimeter of the tapered pile at the lower node of every
// increment, measured from the pile head; a taper that closes the pile
// leaves no perimeter. USACE keeps the straight perimeter.
TEST(ClassicNodeLoopTest, TaperedPerimeter) {
  const double slope = std::tan(1.0 * 0.01744999922811985);
  struct Case {
    int method;
    double taper;
    double stickup;
    double secondIncrement;  // into node 3 (z = 2)
  };
  const Case cases[] = {
      {kFhwa, 1.0, 0.0, kPi * (1 - 2 * 2 * slope)},
      {kFhwa, 1.0, 3.0, kPi * (1 - 2 * 5 * slope)},
      {kUsace, 1.0, 3.0, kPi},
      {kFhwa, 20.0, 3.0, 0.0},
  };
  for (const Case& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    SetUpColumn(s, kEnglishUnits, 6, 1.0, 4, 12.0);
    for (int j = 1; j <= 6; ++j) {
      s.side.segmentUnitSide(1, j) = 1.0;
      s.side.segmentUnitSide(2, j) = 1.0;
    }
    s.input.taperAngle = c.taper;
    s.input.stickupLength = c.stickup;
    AccumulateLimitedSideResistance(s, c.method, c.method == kFhwa);
    EXPECT_NEAR(s.side.sideIncrement(3), c.secondIncrement, 1e-9) << "method " << c.method << " taper " << c.taper;
  }
}

// Every classic method leaves vertical node depths, and a pile shorter than
// one increment only the zeros of node 1.
TEST(ClassicNodeLoopTest, BatteredNodeDepthsAndSingleNode) {
  TestEngine t;
  EngineState& s = t.s();
  LinearProfile(s);
  s.seg.depthStep = 0.9;
  for (int j = 1; j <= 6; ++j) {
    s.seg.topDepth(j) = (j - 1) * 0.9;
    s.seg.bottomDepth(j) = j * 0.9;
  }
  ComputeUsaceSide(s);
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(s.side.nodeDepth(k), (k - 1) * 0.9, 1e-12);

  TestEngine single;
  EngineState& one = single.s();
  SetUpColumn(one, kEnglishUnits, 3, 1.0, 0, 12.0);
  one.input.totalLength = one.input.embeddedLength = 0.6;
  one.capacity.sideResistance(kFhwa, 1) = 5;
  ComputeFhwaSide(one);
  EXPECT_EQ(one.capacity.sideResistance(kFhwa, 1), 0);
}

}  // namespace
}  // namespace tavro
