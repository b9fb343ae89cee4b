#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CptFixture.h"
#include "cpt/CommonFrame.h"
#include "cpt/CptMethods.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"

namespace tavro::test {
namespace {

struct Method {
  const char* name;
  void (*compute)(EngineState&);
  int index;
  int flag;
};
const Method kMethods[] = {
    {"NGI", ComputeNgi, kNgi, 6},
    {"ICP/MTD", ComputeIcpMtd, kIcpMtd, 7},
    {"FUGRO", ComputeFugro, kFugro, 8},
    {"UWA", ComputeUwa, kUwa, 9},
};

// Sand over clay over sand, stress growing at `unitWeight` per length unit.
void FillLayered(CptColumn& c, double sandQc, double sandBlows, double su, double unitWeight) {
  const int n = c.s().seg.segmentCount;
  for (int j = 1; j <= n; ++j) {
    if (j <= n / 3) {
      c.Sand(j, 33, sandQc);
    } else if (j <= 2 * n / 3) {
      c.Clay(j, su * (1 + 0.05 * j), su / 3, 1.5, 25);
    } else {
      c.Sand(j, 36, 0, sandBlows);
    }
  }
  c.LinearStress(unitWeight);
}

TEST(CptMethods, FulfilTheSideMethodContract) {
  for (const Method& m : kMethods) {
    CptColumn c({.unitSystem = 2, .segments = 30, .increment = 0.5, .depthStep = 0.45, .length = 12,
                 .diameter = 900, .insideDiameter = 860});
    FillLayered(c, 12000, 25, 60, 9);
    m.compute(c.s());
    const EngineState& s = c.s();
    ASSERT_EQ(s.seg.nodeCount, 25);
    double previous = 0;
    for (int k = 1; k <= s.seg.nodeCount; ++k) {
      EXPECT_DOUBLE_EQ(s.side.nodeDepth(k), (k - 1) * 0.45) << m.name << " node " << k;
      EXPECT_EQ(s.capacity.nodeUnitSideResistance(m.index, k), s.side.nodeUnitSide(k)) << m.name;
      EXPECT_GE(s.capacity.sideResistance(m.index, k), previous) << m.name << " node " << k;
      previous = s.capacity.sideResistance(m.index, k);
    }
    EXPECT_GT(previous, 0) << m.name;
    for (int j = 1; j <= 30; ++j) {
      if (s.seg.soilType(j) != 1) continue;
      EXPECT_EQ(s.side.plugUnitFriction(1, j, m.index), s.side.segmentUnitSide(1, j)) << m.name;
      EXPECT_EQ(s.side.plugUnitFriction(2, j, m.index), s.side.segmentUnitSide(2, j)) << m.name;
    }
  }
}

TEST(CptMethods, EnglishAndSiAgreeForTheSamePileAndSoil) {
  // A 30 in pile 30 ft long in 1 ft steps, and the same in SI. Stresses in
  // ksf are kPa / 47.88; the English pa is 100 kPa in those units.
  constexpr double kKpaPerKsf = 47.88;
  constexpr double kKnPerKip = kKpaPerKsf * 0.3048 * 0.3048;
  for (double diIn : {0.0, 28.0}) {
    for (const Method& m : kMethods) {
      if (m.index == kNgi && diIn > 0) continue;  // NGI's English clay rule has a tip factor of its own
      CptColumn si({.unitSystem = 2, .segments = 40, .increment = 0.3048, .length = 9.144, .diameter = 762,
                    .insideDiameter = diIn * 25.4});
      CptColumn english({.unitSystem = 1, .segments = 40, .increment = 1, .length = 30, .diameter = 30,
                         .insideDiameter = diIn});
      FillLayered(si, 9000, 30, 60, 9.0 / 0.3048 * 0.3048);
      FillLayered(english, 9000 / kKpaPerKsf * 1000, 30, 60 / kKpaPerKsf, 9.0 * 0.3048 / kKpaPerKsf);
      m.compute(si.s());
      m.compute(english.s());
      // Segments 1 to 30 lie above the tip; below it the floor of h is
      // 1e-5 in or mm, which FUGRO's compression form does not forget.
      for (int j = 1; j <= 30; ++j) {
        for (int r = 1; r <= 2; ++r) {
          const double expected = si.s().side.segmentUnitSide(r, j);
          EXPECT_NEAR(english.s().side.segmentUnitSide(r, j) * kKpaPerKsf, expected, 1e-5 * std::abs(expected) + 1e-9)
              << m.name << " Di " << diIn << " segment " << j << " end " << r;
        }
      }
      const double siSide = si.s().capacity.sideResistance(m.index, 31);
      EXPECT_NEAR(english.s().capacity.sideResistance(m.index, 31) * kKnPerKip, siSide, 1e-5 * siSide) << m.name;
    }
  }
}

TEST(CptMethods, ClayMessagesInComputationOrder) {
  // 600 mm closed pile, 8 m: 8 R* = 2.4 m, so clay segments 7 and 8 lie
  // closer than 8 R* above the tip; 9 starts at the tip. Segments 2 and 8
  // carry no plasticity index. NGI writes neither message; ICP/MTD, FUGRO
  // and UWA each write theirs segment by segment.
  CptColumn c({.unitSystem = 2, .segments = 10, .increment = 1, .length = 8, .diameter = 600});
  for (int j = 1; j <= 10; ++j) c.Clay(j, 60, 30, 2, (j == 2 || j == 8) ? -1 : 20);
  c.LinearStress(8);
  for (const Method& m : kMethods) m.compute(c.s());
  const std::string error = " ERROR - NO DATA FOUND FOR PLASTIC INDEX.";
  const std::string warning = " WARNING - h/R SHOULD BE GREATER THAN 8.";
  std::vector<std::string> expected;
  for (int method = 0; method < 3; ++method) {
    for (const std::string& line : {error, warning, error, warning}) expected.push_back(line);
  }
  EXPECT_EQ(c.ReportLines(), expected);
}

TEST(CptMethods, EnglishNgiStressFloorReachesTheLaterMethods) {
  // NGI floors the top stress of English sand segments at 1e-8 ksf in the
  // segment table, and the methods after it in the pass compute with it:
  // at the ground surface FUGRO gets 0.08 qc (1e-8 / pa)^0.05 8^-0.9 in
  // place of 0, ICP/MTD adds 0.029 qc (1e-8 / pa)^0.13 8^-0.38 to the
  // dilation term. A 24 in closed pile 8 ft long: h / R* = 96 / 12 = 8.
  struct Case {
    const char* what;
    void (*compute)(EngineState&);
    double alone, afterNgi;
  };
  const Case cases[] = {
      {"FUGRO", ComputeFugro, 0.0, 1.4172222667913643},
      {"ICP/MTD", ComputeIcpMtd, 0.08047150813171552, 0.26935948797312187},
  };
  for (const Case& k : cases) {
    for (bool ngiFirst : {false, true}) {
      CptColumn c({.unitSystem = 1, .segments = 10, .increment = 1, .length = 8, .diameter = 24});
      for (int j = 1; j <= 10; ++j) c.Sand(j, 35, 300000);
      c.Stress(1, 0, 0.5);
      if (ngiFirst) ComputeNgi(c.s());
      k.compute(c.s());
      EXPECT_NEAR(c.Top(1), ngiFirst ? k.afterNgi : k.alone, 1e-12) << k.what << (ngiFirst ? " after NGI" : " alone");
    }
  }
}

TEST(CptMethods, DegenerateInputsGiveFiniteResults) {
  // Segments: 1 sand without any cone resistance; 2 sand with a negative
  // blow count; 3 sand of huge qc under a tiny stress; 4 sand under a
  // negative stress; 5 clay without strengths; 6 clay without remolded
  // strength and a negative yield stress ratio; 7 clay without PI under
  // zero stress; 8 clay of negative strength; the rest sand below the tip.
  // Tips: closed, open, no wall left (Di = D), Di > D and a negative Di.
  for (int unitSystem : {1, 2}) {
    const double d = unitSystem == 1 ? 24 : 600;
    for (double diRatio : {0.0, 0.9, 1.0, 1.2, -0.5}) {
      for (int loading : {0, 1}) {
        for (const Method& m : kMethods) {
          CptColumn c({.unitSystem = unitSystem, .segments = 14, .increment = 1, .length = 8, .diameter = d,
                       .insideDiameter = diRatio * d});
          c.s().input.loadingType = loading;
          c.LinearStress(unitSystem == 1 ? 0.06 : 9);
          c.Sand(1, 35, 0, 0);
          c.Sand(2, 35, 0, -8);
          c.Sand(3, 35, 1e9);
          c.Stress(3, 0, 1e-12);
          c.Sand(4, 35, 1e4);
          c.Stress(4, -5, -3);
          c.Clay(5, 0, 0, 1, 20);
          c.Clay(6, 50, 0, -2, 20);
          c.Clay(7, 50, 20, 2, -1);
          c.Stress(7, 0, 0);
          c.Clay(8, -10, -5, 1, 20);
          for (int j = 9; j <= 14; ++j) c.Sand(j, 0, 0, 0);
          m.compute(c.s());
          const EngineState& s = c.s();
          const std::string where = std::string(m.name) + " units " + std::to_string(unitSystem) + " Di/D " +
                                    std::to_string(diRatio) + " loading " + std::to_string(loading);
          for (int j = 1; j <= 14; ++j) {
            for (int r = 1; r <= 2; ++r) {
              EXPECT_TRUE(std::isfinite(s.side.segmentUnitSide(r, j))) << where << " segment " << j;
              EXPECT_TRUE(std::isfinite(s.side.plugUnitFriction(r, j, m.index))) << where << " segment " << j;
            }
          }
          for (int k = 1; k <= s.seg.nodeCount; ++k) {
            EXPECT_TRUE(std::isfinite(s.side.nodeUnitSide(k))) << where << " node " << k;
            EXPECT_TRUE(std::isfinite(s.capacity.sideResistance(m.index, k))) << where << " node " << k;
            EXPECT_TRUE(std::isfinite(s.capacity.unfactoredSide(m.index, k))) << where << " node " << k;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavro::test
