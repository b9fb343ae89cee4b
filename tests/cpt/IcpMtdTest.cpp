#include <gtest/gtest.h>

#include <cmath>

#include "CptFixture.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro::test {
namespace {

// SI pile 8 m long, 600 mm, 1 m segments. Segment 3 lies 6 m above the tip:
// closed R* = 300 mm, h / R* = 20. Sand of 35 degrees (delta_f = 30), qc =
// 10 MPa under 40 / 60 kPa.
PileColumn IcpPile(double di = 0) {
  return {.unitSystem = 2, .segments = 12, .increment = 1, .length = 8, .diameter = 600, .insideDiameter = di};
}
void FillSand(CptColumn& c) {
  for (int j = 1; j <= 12; ++j) {
    c.Sand(j, 35, 10000);
    c.Stress(j, 40, 60);
  }
}

TEST(IcpMtd, WorkedSegmentByLoadingAndTip) {
  // F = 20^-0.38; eta = qc / sqrt(pa sv2); G = qc / (0.0203 + eta (0.00125 -
  // 1.216e-6 eta)); dilation 2 G 0.02 / R; sigma_rc = 0.029 qc (sv/pa)^0.13 F.
  struct Case {
    const char* what;
    double di;
    int loading;
    double top, bottom;
  };
  const Case cases[] = {
      {"closed, compression: rc + d", 0, 0, 52.38097992702937, 54.95793363146841},
      {"closed, tension: 0.8 rc + d", 0, 1, -1, 44.92020574160337},
      {"open, compression", 300, 0, -1, 52.28826889281403},
      {"open, tension: 0.9 (0.8 rc + d)", 300, 1, -1, 38.50602550690814},
  };
  for (const Case& k : cases) {
    CptColumn c(IcpPile(k.di));
    FillSand(c);
    c.s().input.loadingType = k.loading;
    ComputeIcpMtd(c.s());
    if (k.top >= 0) {
      EXPECT_NEAR(c.Top(3), k.top, 1e-9) << k.what;
    }
    EXPECT_NEAR(c.Bottom(3), k.bottom, 1e-9) << k.what;
    EXPECT_EQ(c.s().side.plugUnitFriction(2, 3, kIcpMtd), c.Bottom(3)) << k.what;
  }
}

TEST(IcpMtd, FrictionFatigueHeldAtEightRadii) {
  // Segment 8 (1 m above the tip, h / R* = 3.3), 9 (at the tip) and 11
  // (below) use F = 8^-0.38.
  CptColumn c(IcpPile());
  FillSand(c);
  ComputeIcpMtd(c.s());
  for (int j : {8, 9, 11}) EXPECT_NEAR(c.Bottom(j), 75.8616051155886, 1e-9) << "segment " << j;
}

TEST(IcpMtd, GroundSurfaceKeepsTheDilationTerm) {
  // At the top of segment 1 sigma_rc = 0 and tau = dilation x tan(delta_f),
  // with G from the bottom stress of 20 kPa; 0.9 of it in tension on an
  // open tip.
  for (int open : {0, 1}) {
    CptColumn c(IcpPile(open ? 300 : 0));
    FillSand(c);
    c.Stress(1, 0, 20);
    c.s().input.loadingType = open;
    ComputeIcpMtd(c.s());
    EXPECT_NEAR(c.Top(1), open ? 2.898725452296717 : 3.220806143429688, 1e-12);
  }
}

TEST(IcpMtd, ModulusBoundedAtTheVertexOfItsFit) {
  // qc = 1000 MPa under 1e-3 kPa gives eta of about 3e6, far beyond the
  // vertex at about 514; a zero bottom stress takes the vertex too. The top
  // value (zero stress) is the dilation term alone.
  for (double bottomStress : {1e-3, 0.0}) {
    CptColumn c(IcpPile());
    FillSand(c);
    c.Sand(3, 35, 1e6);
    c.Stress(3, 0, bottomStress);
    ComputeIcpMtd(c.s());
    EXPECT_NEAR(c.Top(3), 225.39243064200775, 1e-9) << "bottom stress " << bottomStress;
    EXPECT_TRUE(std::isfinite(c.Bottom(3)));
  }
}

TEST(IcpMtd, NoConeResistanceGivesNoModulus) {
  // eta = 0 gives G = 0; with a zero stress too (0 / 0) still G = 0.
  for (double bottomStress : {60.0, 0.0}) {
    CptColumn c(IcpPile(300));
    FillSand(c);
    c.Sand(3, 35, 0, 0);
    c.Stress(3, 0, bottomStress);
    c.s().input.loadingType = 1;
    ComputeIcpMtd(c.s());
    EXPECT_EQ(c.Top(3), 0.0);
    EXPECT_EQ(c.Bottom(3), 0.0);
  }
}

TEST(IcpMtd, LoadingDirectionChangesNoClay) {
  CptColumn compression(IcpPile(300));
  CptColumn tension(IcpPile(300));
  for (CptColumn* c : {&compression, &tension}) {
    FillSand(*c);
    c->Clay(4, 80, 40, 3, 30);
  }
  tension.s().input.loadingType = 1;
  ComputeIcpMtd(compression.s());
  ComputeIcpMtd(tension.s());
  EXPECT_GT(compression.Bottom(4), 0);
  EXPECT_EQ(tension.Top(4), compression.Top(4));
  EXPECT_EQ(tension.Bottom(4), compression.Bottom(4));
}

}  // namespace
}  // namespace tavro::test
