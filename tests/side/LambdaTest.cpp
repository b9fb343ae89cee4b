// Revised Lambda side resistance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SideFixture.h"
#include "engine/EngineState.h"
#include "side/SideMethods.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

using test::SetClay;
using test::SetStress;
using test::SetUpColumn;
using test::TestEngine;

constexpr double kPi = 3.141590118408203;

// A 12-inch closed pile, `increments` 1-ft increments deep, in clay of
// strength su under a uniform effective stress sigma; E in psi.
void UniformClay(EngineState& s, int increments, double su, double sigma, double modulus) {
  SetUpColumn(s, kEnglishUnits, increments + 2, 1.0, increments, 12.0);
  s.input.elasticModulus = modulus;
  for (int j = 1; j <= increments + 2; ++j) {
    SetClay(s, j, su);
    SetStress(s, j, sigma, sigma);
  }
}

// lambda = 0.14, sigma_bar = 2 ksf, u_bar = 1 ksf, P = pi ft, z = 20 ft:
// Q = 0.14 (2 + 2 x 1) pi 20. A soft pile (E = 1000 psi) puts lambda on its
// floor at 20 ft; the total grows at every node, so the sum of the capped
// increments is the lambda total itself.
TEST(LambdaTest, TotalToTheNodeDepth) {
  TestEngine t;
  EngineState& s = t.s();
  UniformClay(s, 20, 1.0, 2.0, 1000);
  ComputeLambdaSide(s);
  EXPECT_NEAR(s.capacity.sideResistance(kLambda, 21), 0.14000000059604645 * 4 * kPi * 20, 1e-9);
  EXPECT_NEAR(s.capacity.unfactoredSide(kLambda, 21), s.capacity.sideResistance(kLambda, 21), 1e-12);
  // Node 1 at the surface: pi2 = 0, lambda = 0, everything 0.
  EXPECT_EQ(s.capacity.sideResistance(kLambda, 1), 0);
  EXPECT_EQ(s.capacity.nodeUnitSideResistance(kLambda, 1), 0);
  EXPECT_EQ(s.capacity.unfactoredSide(kLambda, 1), 0);
  for (int k = 1; k <= 22; ++k) EXPECT_NEAR(s.side.nodeDepth(k), k - 1.0, 1e-12);
}

// The branch of lambda at node 2 (z = 1 ft, E = 29e6 psi,
// pi2 = 1000 pi 12 u_bar / (113.1 x 0.1 x 29e6)).
TEST(LambdaTest, BranchChosenByStrengthToStressRatio) {
  const struct {
    std::string name;
    double su;
    double sigma;
    double total;
  } cases[] = {
      // u_bar / sigma_bar exactly the single-precision 0.4: 0.232 - 0.032 ln pi2
      {"ratio 0.4000000059604645", 0.4000000059604645, 1.0, 3.1191983669387517},
      // the double 0.4 lies below it: 0.178 - 0.016 ln pi2
      {"ratio 0.4 (double)", 0.4, 1.0, 1.9102006681051922},
      // no stress under a positive strength: the upper branch
      {"sigma_bar 0", 10.0, 0.0, 28.18583049605899},
  };
  for (const auto& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    UniformClay(s, 4, c.su, c.sigma, 29e6);
    ComputeLambdaSide(s);
    EXPECT_NEAR(s.capacity.sideResistance(kLambda, 2), c.total, 1e-9) << c.name;
  }
}

// SI: pi2 = 1e6 pi D z^2 u_bar / (A x 2.54 x E); D = 300 mm, E = 2e7 kPa,
// su = 50 kPa, sigma = 10 kPa, z = 1 m: pi2 = 0.013123, lambda = 0.37067.
TEST(LambdaTest, SiFlexibilityNumber) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kSiUnits, 4, 1.0, 2, 300.0);
  s.input.elasticModulus = 2e7;
  for (int j = 1; j <= 4; ++j) {
    SetClay(s, j, 50.0);
    SetStress(s, j, 10.0, 10.0);
  }
  ComputeLambdaSide(s);
  EXPECT_NEAR(s.capacity.sideResistance(kLambda, 2), 38.428023588968856, 1e-9);
}

// A zero-friction length clears the strength term of whole segments; the
// stresses still count. On the 0.14 floor (E = 1 psi), sigma = 2 ksf, su = 1:
// zero-friction length 3 ft: nodes 1..4 carry nothing, node 5 (z = 4) has
// u_bar = 0.25 and Q = 0.14 (0.5 + 2) pi 4; 2.5 ft clears two segments:
// node 4 (z = 3) has u_bar = 1/3 and Q = 0.14 (2/3 + 2) pi 3.
TEST(LambdaTest, ZeroFrictionLengthBySegments) {
  const double floor = 0.14000000059604645;
  {
    TestEngine t;
    EngineState& s = t.s();
    UniformClay(s, 6, 1.0, 2.0, 1);
    s.input.zeroFrictionLength = 3.0;
    ComputeLambdaSide(s);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.capacity.sideResistance(kLambda, k), 0) << k;
    EXPECT_NEAR(s.capacity.sideResistance(kLambda, 5), floor * 2.5 * kPi * 4, 1e-9);
  }
  {
    TestEngine t;
    EngineState& s = t.s();
    UniformClay(s, 6, 1.0, 2.0, 1);
    s.input.zeroFrictionLength = 2.5;
    ComputeLambdaSide(s);
    EXPECT_EQ(s.capacity.sideResistance(kLambda, 3), 0);
    EXPECT_NEAR(s.capacity.sideResistance(kLambda, 4), floor * (2.0 / 3 + 2) * kPi * 3, 1e-9);
  }
}

// On the floor with sigma = 2 and su = 1 the lambda total is 0.56 pi z, a
// unit value of 0.56 per increment. A limit of 0.3 on segment 3 cuts node
// 3; node 4 makes up the difference.
TEST(LambdaTest, CappedIncrementMadeUpBelow) {
  TestEngine t;
  EngineState& s = t.s();
  UniformClay(s, 4, 1.0, 2.0, 1);
  s.seg.maxUnitFriction(3) = 0.3;
  ComputeLambdaSide(s);
  const double f = 0.14000000059604645 * 4;
  const double unit[] = {0, f, 0.3, 2 * f - 0.3, f};
  const double total[] = {0, f, f + 0.3, 3 * f, 4 * f};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(s.capacity.nodeUnitSideResistance(kLambda, k), unit[k - 1], 1e-9) << k;
    EXPECT_NEAR(s.capacity.sideResistance(kLambda, k), total[k - 1] * kPi, 1e-9) << k;
  }
}

// Where the lambda total stops growing, the increment repeats the previous
// unit value: 10 ksf in the first segment and none below, no stress, on the
// floor: the total stays 0.14 x 20 pi from z = 1 on.
TEST(LambdaTest, ShrinkingTotalRepeatsThePreviousUnitValue) {
  TestEngine t;
  EngineState& s = t.s();
  UniformClay(s, 4, 0.0, 0.0, 1);
  s.seg.shearStrength(1) = 10.0;
  ComputeLambdaSide(s);
  const double u = 0.14000000059604645 * 20;
  for (int k = 2; k <= 5; ++k) {
    EXPECT_NEAR(s.capacity.nodeUnitSideResistance(kLambda, k), u, 1e-9) << k;
    EXPECT_NEAR(s.capacity.sideResistance(kLambda, k), (k - 1) * u * kPi, 1e-9) << k;
  }
}

// Tension reduces the side resistance once: every stored value is the
// reduction factor times the compression value, also where increments are
// capped, so the capacity never falls with depth.
TEST(LambdaTest, TensionReducesOnce) {
  const auto run = [](int loading) {
    auto t = std::make_unique<TestEngine>();
    EngineState& s = t->s();
    UniformClay(s, 8, 1.0, 2.0, 1);
    for (int j = 3; j <= 10; ++j) s.seg.maxUnitFriction(j) = 0.3;
    s.input.loadingType = loading;
    s.input.tensionReductionFactor = 0.7;
    ComputeLambdaSide(s);
    return t;
  };
  const auto compression = run(0);
  const auto tension = run(1);
  for (int k = 1; k <= 9; ++k) {
    const EngineState& c = *compression->state;
    const EngineState& x = *tension->state;
    EXPECT_NEAR(x.capacity.sideResistance(kLambda, k), 0.7 * c.capacity.sideResistance(kLambda, k), 1e-9) << k;
    EXPECT_NEAR(x.capacity.nodeUnitSideResistance(kLambda, k), 0.7 * c.capacity.nodeUnitSideResistance(kLambda, k),
                1e-9)
        << k;
    if (k > 1) {
      EXPECT_GT(x.capacity.sideResistance(kLambda, k), x.capacity.sideResistance(kLambda, k - 1)) << k;
    }
  }
  // 0.56 into node 2, then 0.3 per increment.
  EXPECT_NEAR(tension->state->capacity.sideResistance(kLambda, 9), 0.7 * (0.56000000238418579 + 7 * 0.3) * kPi, 1e-9);
}

// LRFD factors on the increments; the load-transfer profile keeps the
// unfactored sums unless the factored ones are asked for.
TEST(LambdaTest, FactoredAndUnfactoredSideResistance) {
  TestEngine t;
  EngineState& s = t.s();
  UniformClay(s, 4, 1.0, 2.0, 1);
  for (int j = 1; j <= 6; ++j) s.seg.lrfdFrictionFactor(j) = 0.8;
  ComputeLambdaSide(s);
  const double unfactored = 0.14000000059604645 * 4 * kPi * 4;
  EXPECT_NEAR(s.capacity.sideResistance(kLambda, 5), 0.8 * unfactored, 1e-9);
  EXPECT_NEAR(s.side.factoredSideCumulative(5), 0.8 * unfactored, 1e-9);
  EXPECT_NEAR(s.capacity.unfactoredSide(kLambda, 5), unfactored, 1e-9);
}

// A given tip area of 0.1 ft2 enters pi2 as 14.4 in2: the same as an
// annulus of 14.4 in2.
TEST(LambdaTest, TipAreaInSquareInches) {
  const auto sideAt = [](const std::function<void(EngineState&)>& setUp) {
    TestEngine t;
    EngineState& s = t.s();
    UniformClay(s, 4, 1.0, 2.0, 29e6);
    setUp(s);
    ComputeLambdaSide(s);
    return s.capacity.sideResistance(kLambda, 5);
  };
  const double given = sideAt([](EngineState& s) { s.input.tipArea = 0.1; });
  const double annulus =
      sideAt([](EngineState& s) { s.input.enhancedInsideDiameter = std::sqrt(144 - 14.4 / 0.78539752960205078); });
  EXPECT_NEAR(given, annulus, 1e-9);
  EXPECT_NE(given, sideAt([](EngineState&) {}));
}

// Input that the reader lets through but that would leave the flexibility
// number undefined gives finite results: a section stiffness that is not
// positive makes the pile infinitely flexible (lambda on its floor), a
// strength term that is not positive gives lambda = 0.
TEST(LambdaTest, DegenerateSectionsAndStrengthsStayFinite) {
  const double floorTotal = 0.14000000059604645 * 4 * kPi * 4;
  const struct {
    std::string name;
    std::function<void(EngineState&)> setUp;
    double total;  // at node 5
  } cases[] = {
      {"zero modulus", [](EngineState& s) { s.input.elasticModulus = 0; }, floorTotal},
      {"zero section", [](EngineState& s) { s.input.enhancedInsideDiameter = 12; }, floorTotal},
      {"inside wider than outside", [](EngineState& s) { s.input.enhancedInsideDiameter = 13; }, floorTotal},
      {"negative strength",
       [](EngineState& s) {
         for (int j = 1; j <= 6; ++j) s.seg.shearStrength(j) = -1;
       },
       0.0},
      {"no strength, no stress",
       [](EngineState& s) {
         for (int j = 1; j <= 6; ++j) {
           s.seg.shearStrength(j) = 0;
           SetStress(s, j, 0, 0);
         }
       },
       0.0},
  };
  for (const auto& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    UniformClay(s, 4, 1.0, 2.0, 29e6);
    c.setUp(s);
    ComputeLambdaSide(s);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_TRUE(std::isfinite(s.capacity.sideResistance(kLambda, k))) << c.name << " node " << k;
      EXPECT_TRUE(std::isfinite(s.capacity.nodeUnitSideResistance(kLambda, k))) << c.name << " node " << k;
    }
    EXPECT_NEAR(s.capacity.sideResistance(kLambda, 5), c.total, 1e-9) << c.name;
  }
}

// A battered pile reaches below its soil column, whose segments stop at the
// analysis depth times the cosine of the batter. Below the last segment the
// soil holds its bottom values, so a uniform clay without weight gives the
// same Revised Lambda capacities whether the column stops there or goes on.
TEST(LambdaTest, BelowTheLastSegmentTheSoilHoldsItsBottomValues) {
  const auto lambdaSide = [](const char* analysisDepth) {
    const std::string file = std::string(
                                 "BATTERED PIPE IN A CLAY WITHOUT WEIGHT\nTEST\nTEST\n"
                                 "1 1 2 0\n0 0 24 23 2.9E7 40 0\n0 0 45\n0 1 1 0 3 0 0\n0 0 1 0 0 0 0 0 0\n") +
                             analysisDepth +
                             " 0\n"
                             "0 2 0 0 0 0\n0 0 1000 500 1 20 0 0 0 1 1 0 0 0\n"
                             "60 2 0 0 0 0\n0 0 1000 500 1 20 0 0 0 1 1 0 0 0\n"
                             "0\n0 1\n0 0 0\n0 0\n0 0\n0\n0\n0\n";
    const Results results = Analyze(ReadInputData(file, "battered.dat"), {});
    EXPECT_EQ(results.status, RunStatus::kCompleted);
    return results.FindMethod(3)->nodes;
  };
  // 40 ft at 45 degrees reaches 28.3 ft: 33 segments of 0.707 ft stop at
  // 23.3 ft, nodes 35 to 41 lie below them; 60 segments reach past the tip.
  const std::vector<NodeResult> shortColumn = lambdaSide("33");
  const std::vector<NodeResult> deepColumn = lambdaSide("60");
  ASSERT_EQ(shortColumn.size(), 41u);
  ASSERT_EQ(deepColumn.size(), 41u);
  for (size_t k = 1; k < shortColumn.size(); ++k) {
    EXPECT_NEAR(shortColumn[k].side, deepColumn[k].side, 1e-9 * deepColumn[k].side) << "node " << k + 1;
  }
}

}  // namespace
}  // namespace tavro
