#include <gtest/gtest.h>

#include <cmath>

#include "CptFixture.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro::test {
namespace {

// SI pile 10 m long, 600 mm, closed, 1 m segments. Segment 4 (top at 3 m:
// w = 0.3) is a sand of qc = 15 MPa under 30 / 40 kPa.
PileColumn NgiPile(int unitSystem = 2, double d = 600, double di = 0) {
  return {.unitSystem = unitSystem, .segments = 12, .increment = 1, .length = 10, .diameter = d, .insideDiameter = di};
}
void FillSand(CptColumn& c, double qc = 15000) {
  for (int j = 1; j <= 12; ++j) {
    c.Sand(j, 35, qc);
    c.Stress(j, 30, 40);
  }
}

TEST(NgiSand, WorkedSegmentAndLooseSand) {
  // Dr = 0.4 ln(qc / (22 sqrt(pa sv))), FDr = 2.1 (Dr - 0.1)^1.7, tau =
  // w pa FDr (sv/pa)^0.25 x 1.6 (closed) x 1.3 (compression). A loose sand
  // (qc = 500 kPa) is raised to 1.01 x 22 sqrt(pa sv) and gets Dr = 0.200001
  // at both ends.
  struct Case {
    double qc, bottom, top;
  };
  for (const Case& k : {Case{15000, 79.22856180396819, 82.40310544615745},
                        Case{500, 2.0793432522165967, 1.9350469342539276}}) {
    CptColumn c(NgiPile());
    FillSand(c, k.qc);
    ComputeNgi(c.s());
    EXPECT_NEAR(c.Bottom(4), k.bottom, 1e-9) << "qc " << k.qc;
    EXPECT_NEAR(c.Top(4), k.top, 1e-9) << "qc " << k.qc;
    EXPECT_EQ(c.s().side.plugUnitFriction(1, 4, kNgi), c.Top(4));
  }
}

TEST(NgiSand, NoFrictionAtTheGroundSurface) {
  // Segment 1 has w = 0 whatever its cone resistance.
  CptColumn c(NgiPile());
  FillSand(c, 50000);
  ComputeNgi(c.s());
  EXPECT_EQ(c.Top(1), 0.0);
  EXPECT_EQ(c.Bottom(1), 0.0);
  EXPECT_GT(c.Bottom(2), 0.0);
}

TEST(NgiSand, LoadingTipAndMaterialFactors) {
  struct Case {
    const char* what;
    double di;
    int loading;
    int pileType;
    double factor;  // against an open steel pile in tension
  };
  const Case cases[] = {
      {"compression", 300, 0, 1, sp(1.3f)},
      {"closed tip", 0, 1, 1, sp(1.6f)},
      {"timber", 300, 1, 2, sp(1.2f)},
      {"precast concrete", 300, 1, 3, sp(1.2f)},
      {"H-pile", 300, 1, 6, 1.0},
      {"closed timber in compression", 0, 0, 2, sp(1.3f) * sp(1.6f) * sp(1.2f)},
  };
  CptColumn reference(NgiPile(2, 600, 300));
  FillSand(reference);
  reference.s().input.loadingType = 1;
  ComputeNgi(reference.s());
  for (const Case& k : cases) {
    CptColumn c(NgiPile(2, 600, k.di));
    FillSand(c);
    c.s().input.loadingType = k.loading;
    c.s().input.pileType = k.pileType;
    ComputeNgi(c.s());
    EXPECT_NEAR(c.Bottom(4), k.factor * reference.Bottom(4), 1e-12 * c.Bottom(4)) << k.what;
    EXPECT_NEAR(c.Top(6), k.factor * reference.Top(6), 1e-12 * c.Top(6)) << k.what;
  }
}

TEST(NgiSand, EnglishFloorsTheTopStressInTheSegmentTable) {
  for (int unitSystem : {1, 2}) {
    CptColumn c(NgiPile(unitSystem, 24));
    FillSand(c, unitSystem == 1 ? 300000 : 15000);
    c.Stress(1, 0, 0.5);
    c.Clay(5, 1, 0.5, 1, 30);
    c.Stress(5, 0, 0);
    ComputeNgi(c.s());
    EXPECT_EQ(c.s().seg.verticalStress(1, 1), unitSystem == 1 ? 1e-8 : 0.0);
    EXPECT_EQ(c.s().seg.verticalStress(1, 5), 0.0);  // clay: only the bottom is floored
    EXPECT_EQ(c.s().seg.verticalStress(2, 5), 1e-10);
  }
}

// Clay under sv2 = 100 kPa: psi = su / 100.
struct ClayCase {
  const char* what;
  double su, sur, pi, tau, plug;
};

TEST(NgiClay, RangesOfTheStrengthRatio) {
  // PI 30: alpha_NC = 0.32 x 20^0.3, tau_min = 0.06 x 100 x 18^0.33.
  const ClayCase cases[] = {
      {"psi 0.1: 0.08 sv (PI - 10)^0.3; plug alpha_NC sur", 10, 5, 30, 19.651648680402, 3.9303297360804},
      {"psi 0.25: alpha = alpha_NC", 25, 12.5, 30, 19.651648680402, 15.573677741901863},
      {"psi 0.5", 50, 25, 30, 36.46173510318443, 18.230867551592215},
      {"psi 1: alpha = 0.5", 100, 50, 30, 50.0, 25.0},
      {"psi 2: 0.5 psi^-0.3; plug alpha sur", 200, 100, 30, 81.22523896446279, 40.612619482231395},
      {"PI <= 12, middle range: tau_min near 0, alpha_NC = 0.32 x 2^0.3", 50, 25, 12, 23.391745631887733,
       11.695872815943867},
      {"PI <= 10, low range: sv2 / 800", 10, 5, 5, 0.1249999765486387, 1.969831315385896},
  };
  for (const ClayCase& k : cases) {
    CptColumn c(NgiPile());
    c.Clay(3, k.su, k.sur, 1, k.pi);
    c.Stress(3, 80, 100);
    ComputeNgi(c.s());
    EXPECT_NEAR(c.Top(3), k.tau, 1e-9) << k.what;
    EXPECT_NEAR(c.Bottom(3), k.tau, 1e-9) << k.what;
    EXPECT_NEAR(c.s().side.plugUnitFriction(1, 3, kNgi), k.plug, 1e-9) << k.what;
    EXPECT_NEAR(c.s().side.plugUnitFriction(2, 3, kNgi), k.plug, 1e-9) << k.what;
  }
}

TEST(NgiClay, EnglishTipFactorOnAnOpenPile) {
  // Ft = 0.8 + 0.2 sqrt(psi): 1.0 at psi = 1 and 0.94 at psi = 0.49; a
  // closed pile keeps Ft = 1.
  struct Case {
    double di, su, tau;
  };
  for (const Case& k : {Case{20, 2, 1.0000000149011612}, Case{20, 0.98, 0.6749682750136946},
                        Case{0, 0.98, 0.6749682750136946 / (sp(0.8f) + sp(0.2f) * 0.7)}}) {
    CptColumn c(NgiPile(1, 24, k.di));
    c.Clay(3, k.su, k.su / 2, 1, 30);
    c.Stress(3, 1, 2);
    ComputeNgi(c.s());
    EXPECT_NEAR(c.Bottom(3), k.tau, 1e-12) << "Di " << k.di << " su " << k.su;
  }
}

TEST(NgiClay, WritesNoPlasticIndexMessage) {
  CptColumn c(NgiPile());
  c.Clay(3, 50, 25, 1, -1);
  c.Stress(3, 80, 100);
  ComputeNgi(c.s());
  EXPECT_EQ(c.s().report.Contents(), "");
  EXPECT_GT(c.Bottom(3), 0);
}

}  // namespace
}  // namespace tavro::test
