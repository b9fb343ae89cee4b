#include <gtest/gtest.h>

#include <cmath>

#include "CptFixture.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro::test {
namespace {

// SI pile 8 m long, 600 mm, 1 m segments. Segment 3 (6 m above the tip,
// h / D = 10) is a sand of 35 degrees with qc = 10 MPa under 40 / 60 kPa.
PileColumn UwaPile(double d = 600, double di = 0) {
  return {.unitSystem = 2, .segments = 12, .increment = 1, .length = 8, .diameter = d, .insideDiameter = di};
}
void FillSand(CptColumn& c) {
  for (int j = 1; j <= 12; ++j) {
    c.Sand(j, 35, 10000);
    c.Stress(j, 40, 60);
  }
}

TEST(Uwa, ClosedTipWorkedSegment) {
  // A closed tip has no plug: FFR = 0, A3 = 1. f = 1 / sqrt(10);
  // qc1N = 100 / sqrt(sv / pa), G = 185 qc / qc1N^0.75, dilation 0.08 G / D;
  // tau = (0.03 qc f + dilation) tan 30.
  CptColumn c(UwaPile());
  FillSand(c);
  ComputeUwa(c.s());
  EXPECT_NEAR(c.Top(3), 57.96613780457232, 1e-9);
  EXPECT_NEAR(c.Bottom(3), 58.49063392728107, 1e-9);
  EXPECT_EQ(c.s().side.plugUnitFriction(1, 3, kUwa), c.Top(3));
  EXPECT_EQ(c.s().side.plugUnitFriction(2, 3, kUwa), c.Bottom(3));
}

TEST(Uwa, WideOpenTipIsFullyPlugged) {
  // Di = 1.8 m >= 1.5 m: FFR = 1, Ar,eff = 1 - 0.9^2; h / D = 3.
  CptColumn c(UwaPile(2000, 1800));
  FillSand(c);
  ComputeUwa(c.s());
  EXPECT_NEAR(c.Bottom(3), 61.87665612443849, 1e-9);
}

TEST(Uwa, FrictionFatigueHeldWithinTwoDiametersOfTheTip) {
  // Segment 7 lies 2 m = 3.3 D above the tip; 8 (1 m), 9 (at the tip) and
  // 11 (below) all use f = 1 / sqrt(2).
  CptColumn c(UwaPile());
  FillSand(c);
  ComputeUwa(c.s());
  EXPECT_NEAR(c.Bottom(7), 98.5866903795209, 1e-9);
  for (int j : {8, 9, 11}) EXPECT_NEAR(c.Bottom(j), 126.1928355944438, 1e-9) << "segment " << j;
}

TEST(Uwa, GroundSurfaceUsesTheStressFloor) {
  // sv / pa floored at 1e-7 at the top of segment 1: finite and positive.
  CptColumn c(UwaPile());
  FillSand(c);
  c.Stress(1, 0, 20);
  ComputeUwa(c.s());
  EXPECT_NEAR(c.Top(1), 47.444823547528344, 1e-9);
}

TEST(Uwa, TensionIsThreeQuartersInSandAndChangesNoClay) {
  CptColumn compression(UwaPile(600, 500));
  CptColumn tension(UwaPile(600, 500));
  for (CptColumn* c : {&compression, &tension}) {
    FillSand(*c);
    c->Clay(5, 80, 40, 3, 30);
  }
  tension.s().input.loadingType = 1;
  ComputeUwa(compression.s());
  ComputeUwa(tension.s());
  for (int j : {2, 3, 8}) {
    EXPECT_NEAR(tension.Top(j), sp(0.75f) * compression.Top(j), 1e-12 * compression.Top(j));
    EXPECT_NEAR(tension.Bottom(j), sp(0.75f) * compression.Bottom(j), 1e-12 * compression.Bottom(j));
  }
  EXPECT_GT(compression.Bottom(5), 0);
  EXPECT_EQ(tension.Top(5), compression.Top(5));
  EXPECT_EQ(tension.Bottom(5), compression.Bottom(5));
}

TEST(Uwa, NoConeResistanceGivesNoFriction) {
  // No soil-table value, no profile, no blows: qc = 0 and G = 0.
  CptColumn c(UwaPile());
  FillSand(c);
  c.Sand(3, 35, 0, 0);
  ComputeUwa(c.s());
  EXPECT_EQ(c.Top(3), 0.0);
  EXPECT_EQ(c.Bottom(3), 0.0);
}

}  // namespace
}  // namespace tavro::test
