// Side and tip resistance from the user's unit values ("GENERAL METHOD").
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "engine/EngineState.h"
#include "side/SideFixture.h"
#include "static/UserMethod.h"

namespace tavro {
namespace {

using test::SetUpColumn;
using test::TestEngine;

constexpr double kPi = 3.141590118408203;  // single-precision 3.14159

// A 24-inch pile 5 ft long in 1-ft segments with the same unit friction f
// and unit bearing on every segment.
void UniformUserValues(EngineState& s, double friction, double bearing) {
  SetUpColumn(s, kEnglishUnits, 8, 1.0, 5, 24.0);
  for (int j = 1; j <= 8; ++j) {
    s.seg.userUnitFriction(j) = friction;
    s.seg.userUnitBearing(j) = bearing;
  }
}

TEST(UserMethodTest, SideIsIncrementsTimesShaftAreaTimesFriction) {
  TestEngine t;
  EngineState& s = t.s();
  UniformUserValues(s, 0.5, 40.0);
  ComputeUserLoadTransfer(s);
  for (int i = 1; i <= 6; ++i) {
    // (i - 1) pi D increment f, D = 2 ft
    EXPECT_NEAR(s.capacity.sideResistance(kUserMethod, i), (i - 1) * kPi * 2 * 1 * 0.5, 1e-9) << i;
    EXPECT_NEAR(s.capacity.tipResistance(kUserMethod, i), 40.0 * kPi, 1e-9) << i;  // 0.7853975 x 2^2
    EXPECT_EQ(s.capacity.nodeUnitSideResistance(kUserMethod, i), 0.5) << i;
    EXPECT_NEAR(s.capacity.unfactoredSide(kUserMethod, i), s.capacity.sideResistance(kUserMethod, i), 1e-12) << i;
    EXPECT_NEAR(s.side.nodeDepth(i), i - 1.0, 1e-12) << i;
  }
  EXPECT_NEAR(s.side.nodeDepth(7), 6.0, 1e-12);
}

TEST(UserMethodTest, LrfdFactorOnEveryIncrement) {
  TestEngine t;
  EngineState& s = t.s();
  UniformUserValues(s, 0.5, 40.0);
  for (int j = 1; j <= 8; ++j) s.seg.lrfdFrictionFactor(j) = 0.8;
  ComputeUserLoadTransfer(s);
  for (int i = 2; i <= 6; ++i) {
    EXPECT_NEAR(s.capacity.sideResistance(kUserMethod, i), 0.8 * (i - 1) * kPi * 2 * 0.5, 1e-9) << i;
  }
}

TEST(UserMethodTest, TipAreaByPlugCondition) {
  const struct {
    std::string name;
    int plugCondition;
    double tipArea;
    double area;
  } cases[] = {
      {"unplugged: the annulus 0.7853975 (24^2 - 22^2) / 144", 2, 0, 0.5017817550235324},
      {"computed plug: the full section", 0, 0, kPi},
      {"plugged: the full section", 1, 0, kPi},
      {"a given tip area wins", 2, 0.25, 0.25},
  };
  for (const auto& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    UniformUserValues(s, 0.5, 10.0);
    s.input.enhancedInsideDiameter = 22.0;
    s.input.plugCondition = c.plugCondition;
    s.input.tipArea = c.tipArea;
    ComputeUserLoadTransfer(s);
    EXPECT_NEAR(s.capacity.tipResistance(kUserMethod, 3), 10.0 * c.area, 1e-9) << c.name;
  }
}

// Layered values: the tip bears on the segment that holds it, and the
// increment ending at node i carries the friction of the segment above it;
// the unit side resistance reported at node i is that of segment i.
TEST(UserMethodTest, LayeredValuesAndSingleNode) {
  TestEngine t;
  EngineState& s = t.s();
  UniformUserValues(s, 0.5, 10.0);
  s.seg.userUnitFriction(3) = 1.5;
  s.seg.userUnitBearing(3) = 30.0;
  ComputeUserLoadTransfer(s);
  EXPECT_NEAR(s.capacity.tipResistance(kUserMethod, 3), 10.0 * kPi, 1e-9);  // z = 2: bottom of segment 2
  EXPECT_NEAR(s.capacity.tipResistance(kUserMethod, 4), 30.0 * kPi, 1e-9);  // z = 3: bottom of segment 3
  EXPECT_NEAR(s.capacity.sideResistance(kUserMethod, 4), (0.5 + 0.5 + 1.5) * kPi * 2, 1e-9);
  EXPECT_EQ(s.capacity.nodeUnitSideResistance(kUserMethod, 3), 1.5);

  TestEngine single;
  EngineState& one = single.s();
  UniformUserValues(one, 0.5, 10.0);
  one.seg.nodeCount = 1;
  one.input.totalLength = one.input.embeddedLength = 0.6;
  one.capacity.sideResistance(kUserMethod, 1) = 3;
  ComputeUserLoadTransfer(one);
  EXPECT_EQ(one.capacity.sideResistance(kUserMethod, 1), 0);
  EXPECT_NEAR(one.capacity.tipResistance(kUserMethod, 1), 10.0 * kPi, 1e-9);
}

}  // namespace
}  // namespace tavro
