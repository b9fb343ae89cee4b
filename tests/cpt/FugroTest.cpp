#include <gtest/gtest.h>

#include "CptFixture.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro::test {
namespace {

// SI pile 10 m long, 500 mm closed (R* = 250 mm), 0.25 m segments; sand of
// qc = 20 MPa under sv = pa everywhere, so the stress term is 1. Segment 37
// lies 1 m above the tip (x = 4), 40 lies 0.25 m above it (x = 1), 41 at the
// tip and 45 below it.
PileColumn FugroPile() {
  return {.unitSystem = 2, .segments = 48, .increment = 0.25, .length = 10, .diameter = 500};
}
void FillSand(CptColumn& c) {
  for (int j = 1; j <= 48; ++j) {
    c.Sand(j, 35, 20000);
    c.Stress(j, 100, 100);
  }
}

TEST(Fugro, CompressionNearTheTip) {
  CptColumn c(FugroPile());
  FillSand(c);
  ComputeFugro(c.s());
  // x = 4: both forms give 0.08 qc 4^-0.9.
  EXPECT_NEAR(c.Bottom(37), 459.4793469152849, 1e-9);
  EXPECT_NEAR(c.Top(37), 459.4793469152849, 1e-9);
  // x = 1: a quarter of 0.08 qc.
  EXPECT_NEAR(c.Bottom(40), 399.9999910593033, 1e-9);
  // At and below the tip h is floored at 1e-5 mm: 0.02 qc x^0.1 with
  // x = 1e-5 / R*.
  EXPECT_NEAR(c.Bottom(41), 72.82253673384042, 1e-9);
  EXPECT_NEAR(c.Bottom(45), 72.82253673384042, 1e-9);
  EXPECT_EQ(c.s().side.plugUnitFriction(2, 40, kFugro), c.Bottom(40));
}

TEST(Fugro, TensionHoldsTheRatioAtFour) {
  // 0.045 qc 4^-0.85 from x = 4 down, tip included.
  CptColumn c(FugroPile());
  FillSand(c);
  c.s().input.loadingType = 1;
  ComputeFugro(c.s());
  for (int j : {37, 40, 41, 45}) EXPECT_NEAR(c.Bottom(j), 277.0074948542893, 1e-9) << "segment " << j;
}

TEST(Fugro, NoFrictionAtTheGroundSurface) {
  for (int loading : {0, 1}) {
    CptColumn c(FugroPile());
    FillSand(c);
    c.Stress(1, 0, 2.5);
    c.s().input.loadingType = loading;
    ComputeFugro(c.s());
    EXPECT_EQ(c.Top(1), 0.0) << "loading " << loading;
    EXPECT_GT(c.Bottom(1), 0.0) << "loading " << loading;
  }
}

TEST(Fugro, LoadingDirectionChangesOnlySand) {
  CptColumn compression(FugroPile());
  CptColumn tension(FugroPile());
  for (CptColumn* c : {&compression, &tension}) {
    FillSand(*c);
    c->Clay(10, 80, 40, 3, 30);
  }
  tension.s().input.loadingType = 1;
  ComputeFugro(compression.s());
  ComputeFugro(tension.s());
  EXPECT_NE(tension.Bottom(9), compression.Bottom(9));
  EXPECT_GT(compression.Bottom(10), 0);
  EXPECT_EQ(tension.Bottom(10), compression.Bottom(10));
}

}  // namespace
}  // namespace tavro::test
