// USACE side resistance: sand, clay and silt rules and the critical depth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SideFixture.h"
#include "engine/EngineState.h"
#include "side/SideMethods.h"

namespace tavro {
namespace {

using test::SetClay;
using test::SetSand;
using test::SetStress;
using test::SetUpColumn;
using test::TestEngine;

// One sand segment (and its neighbours) under sigma'v = 2 ksf, K = 1.
struct SandCase {
  std::string name;
  int pileType;
  double phi;
  bool apiSelected;
  int loadingType;
  double unitSide;  // 2 K tan(delta)
};

TEST(UsaceSandTest, InterfaceAngleAndEarthPressure) {
  const SandCase cases[] = {
      {"timber, delta = 0.9 phi = 27", 2, 30, false, 0, 1.0190504584826663},
      {"API selected: K = 1.25", 2, 30, true, 0, 1.2738130731033328},
      {"API selected in tension: K = 0.6", 2, 30, true, 1, 0.611430299385656},
      {"H-pile, delta = 28", 6, 32, false, 0, 1.0634184313364126},
      {"type 0, delta = phi - 5", 0, 32, false, 0, 1.0190504899316575},
      {"type -1, delta = phi - 5", -1, 32, false, 0, 1.0190504899316575},
      {"type 8, delta = 0.75 phi", 8, 32, false, 0, 0.8904570247310835},
      {"precast, delta = 0.95 phi", 3, 30, false, 0, 1.0859109392696207},
  };
  for (const SandCase& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    SetUpColumn(s, kEnglishUnits, 4, 1.0, 2, 12.0);
    for (int j = 1; j <= 4; ++j) SetSand(s, j, c.phi, 2.0, 2.0);
    s.input.pileType = c.pileType;
    s.input.methodSelected(4) = c.apiSelected ? 1 : 0;
    s.input.loadingType = c.loadingType;
    ComputeUsaceSide(s);
    EXPECT_NEAR(s.side.segmentUnitSide(1, 2), c.unitSide, 1e-9) << c.name;
    EXPECT_NEAR(s.side.plugUnitFriction(2, 2, kUsace), c.unitSide, 1e-9) << c.name;
  }
}

// The stress limited at the critical depth, or the full stress where no
// critical depth is known (a limited stress below 1e-5).
TEST(UsaceSandTest, LimitedStressWithFallback) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kEnglishUnits, 4, 1.0, 2, 12.0);
  for (int j = 1; j <= 4; ++j) SetSand(s, j, 30, 3.0, 4.0);
  s.seg.limitedStress(1, 2) = 1.5;
  s.seg.limitedStress(2, 2) = 1.5;
  s.seg.limitedStress(1, 3) = 0;
  s.seg.limitedStress(2, 3) = 0;
  ComputeUsaceSide(s);
  const double tanDelta = std::tan(0.75 * 30 / 57.295799255371094);
  EXPECT_NEAR(s.side.segmentUnitSide(2, 2), 1.5 * tanDelta, 1e-9);
  EXPECT_NEAR(s.side.segmentUnitSide(1, 3), 3.0 * tanDelta, 1e-9);
  EXPECT_NEAR(s.side.segmentUnitSide(2, 3), 4.0 * tanDelta, 1e-9);
}

// A 10-degree batter multiplies the sand rule by (K cos b + sin b) / K and
// leaves clay alone.
TEST(UsaceSandTest, BatteredPile) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kEnglishUnits, 4, 1.0, 2, 12.0);
  SetSand(s, 1, 30, 2.0, 2.0);
  SetClay(s, 2, 1.0);
  s.seg.earthPressureCoeff(1) = 0.8;
  s.input.batterRadians = 10 * 3.1415927410125732 / 180;
  ComputeUsaceSide(s);
  const double straight = 0.8 * 2.0 * std::tan(22.5 / 57.295799255371094);
  const double factor = (0.8 * std::cos(s.input.batterRadians) + std::sin(s.input.batterRadians)) / 0.8;
  EXPECT_NEAR(s.side.segmentUnitSide(1, 1), straight * factor, 1e-9);
  EXPECT_NEAR(s.side.segmentUnitSide(1, 2), 0.75, 1e-9);
}

TEST(UsaceClayTest, AdhesionFactorInBothUnitSystems) {
  const struct {
    int units;
    double su;
    double alpha;
  } cases[] = {
      {kEnglishUnits, 0.4, 1.0}, {kEnglishUnits, 0.5, 1.0}, {kEnglishUnits, 1.0, 0.75},
      {kEnglishUnits, 1.5, 0.5}, {kEnglishUnits, 2.0, 0.5}, {kSiUnits, 20, 1.0},
      {kSiUnits, 48, 0.75},      {kSiUnits, 72, 0.5},       {kSiUnits, 100, 0.5},
  };
  for (const auto& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    SetUpColumn(s, c.units, 4, 1.0, 2, c.units == kEnglishUnits ? 12.0 : 300.0);
    for (int j = 1; j <= 4; ++j) SetClay(s, j, c.su, 0.5 * c.su);
    ComputeUsaceSide(s);
    EXPECT_NEAR(s.side.segmentUnitSide(1, 2), c.alpha * c.su, 1e-6) << "su " << c.su;
    EXPECT_NEAR(s.side.segmentUnitSide(2, 2), c.alpha * c.su, 1e-6) << "su " << c.su;
    EXPECT_NEAR(s.side.plugUnitFriction(1, 2, kUsace), c.alpha * 0.5 * c.su, 1e-6) << "su " << c.su;
  }
}

// Silt: the sand rule (0.2 on top, 0.3 at the bottom) plus alpha su (0.4);
// the soil plug gets alpha sur alone.
TEST(UsaceClayTest, SiltAddsSandAndClayRules) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kEnglishUnits, 4, 1.0, 2, 12.0);
  SetSand(s, 2, 40, 2.0, 3.0);  // delta = 30
  s.seg.soilType(2) = 3;
  s.seg.shearStrength(2) = 0.4;
  s.seg.remoldedStrength(2) = 0.25;
  s.seg.earthPressureCoeff(2) = 0.1 / std::tan(30 / 57.295799255371094);
  ComputeUsaceSide(s);
  EXPECT_NEAR(s.side.segmentUnitSide(1, 2), 0.6, 1e-9);
  EXPECT_NEAR(s.side.segmentUnitSide(2, 2), 0.7, 1e-9);
  EXPECT_NEAR(s.side.plugUnitFriction(1, 2, kUsace), 0.25, 1e-12);
  EXPECT_NEAR(s.side.plugUnitFriction(2, 2, kUsace), 0.25, 1e-12);
}

// Critical-depth method 1: the first sand or silt segment whose bottom
// stress passes 3.5 ksf (168 kPa) sets the critical depth, replacing the
// value found while the soil state was built; clay does not count.
TEST(UsaceCriticalDepthTest, RedetectedFromSandAndSilt) {
  const struct {
    std::string name;
    int units;
    int method;
    double stressStep;  // bottom stress of segment j = j x step
    double expected;
  } cases[] = {
      {"English: clay at 4 ksf is passed over, silt at 5 ksf sets it", kEnglishUnits, 1, 1.0, 5.0},
      {"English, never above 3.5 ksf: 0", kEnglishUnits, 1, 0.5, 0.0},
      {"SI: 167.9 kPa does not pass, 201.48 does", kSiUnits, 1, 33.58, 6.0},
      {"method 2 keeps the input", kEnglishUnits, 2, 1.0, 2.0},
  };
  for (const auto& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    SetUpColumn(s, c.units, 7, 1.0, 4, 12.0);
    for (int j = 1; j <= 7; ++j) SetSand(s, j, 30, (j - 1) * c.stressStep, j * c.stressStep);
    SetClay(s, 4, 1.0);
    s.seg.soilType(5) = 3;
    s.input.criticalDepthMethod = c.method;
    s.input.criticalDepth = 2.0;
    s.seg.criticalDepth = 2.0;  // the table's, as built for either method
    ComputeUsaceSide(s);
    EXPECT_DOUBLE_EQ(s.seg.criticalDepth, c.expected) << c.name;
  }
}

// Capacity columns of method 2 and the profile of selection flag 2.
TEST(UsaceNodeTest, ResultsInTheMethodColumns) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kEnglishUnits, 6, 1.0, 4, 12.0);
  for (int j = 1; j <= 6; ++j) SetClay(s, j, 1.0);
  s.seg.maxUnitFriction(3) = 0.6;
  ComputeUsaceSide(s);
  const double pi = 3.141590118408203;
  const double unit[] = {0.75, 0.75, 0.6, 0.75, 0.75};
  // The increment into node 3 stays below its limit trapezoid; the next one
  // starts from the capped 0.6.
  const double cumulative[] = {0, 0.75, 1.5, 2.175, 2.925};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(s.capacity.nodeUnitSideResistance(kUsace, k), unit[k - 1], 1e-12) << k;
    EXPECT_NEAR(s.capacity.sideResistance(kUsace, k), cumulative[k - 1] * pi, 1e-9) << k;
    EXPECT_NEAR(s.capacity.unfactoredSide(kUsace, k), cumulative[k - 1] * pi, 1e-9) << k;
  }
}

}  // namespace
}  // namespace tavro
