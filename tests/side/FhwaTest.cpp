// FHWA side resistance: Nordlund in sand, Tomlinson in clay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SideFixture.h"
#include "engine/EngineState.h"
#include "side/Fhwa.h"
#include "side/SideMethods.h"

namespace tavro {
namespace {

using test::SetClay;
using test::SetRowDepths;
using test::SetSand;
using test::SetUpColumn;
using test::TestEngine;

// Open steel pipe 12 in x 11 in, phi = 30, sigma'v 1 ksf on top and 2 ksf at
// the bottom of the segment: V = 0.7853975 (144 - 121) / 144 = 0.1254 ft3/ft,
// delta / phi = 0.342, delta = 10.26 deg, C_F = 0.58 + 0.71 x 0.11 = 0.6581,
// K_delta = 0.85 + 0.0283 x 0.3 = 0.8585; f = K C_F sigma sin(delta).
TEST(FhwaSandTest, NordlundWorkedNumber) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kEnglishUnits, 4, 1.0, 2, 12.0);
  s.input.insideDiameter = 11.0;
  for (int j = 1; j <= 4; ++j) SetSand(s, j, 30, 1.0, 2.0);
  ComputeFhwaSide(s);
  EXPECT_NEAR(s.side.segmentUnitSide(1, 1), 0.10063, 1e-5);
  EXPECT_NEAR(s.side.segmentUnitSide(2, 1), 0.20126, 1e-5);
  EXPECT_DOUBLE_EQ(s.side.plugUnitFriction(2, 1, kFhwa), s.side.segmentUnitSide(2, 1));
}

// The displaced volume, override after override.
TEST(FhwaSandTest, DisplacedVolumeOverrides) {
  struct Case {
    std::string name;
    std::function<void(EngineState&)> setUp;
    int segment;
    double volume;
  };
  const double annulus = 0.5017817550235324;  // 0.7853975 (24^2 - 22^2) / 144
  const double full = 3.141590118408203;      // 0.7853975 x 24^2 / 144
  const std::vector<Case> cases = {
      {"steel annulus", [](EngineState&) {}, 1, annulus},
      {"tip area", [](EngineState& s) { s.input.tipArea = 0.3; }, 1, 0.3},
      {"plugged tip",
       [](EngineState& s) {
         s.input.tipArea = 0.3;
         s.capacity.tipControl(kFhwa, 1) = kTipPlugged;
       },
       1, full},
      {"unplugged tip",
       [](EngineState& s) {
         s.input.tipArea = 0.3;
         s.capacity.tipControl(kFhwa, 1) = kTipUnplugged;
       },
       1, annulus},
      {"closed enhanced end",
       [](EngineState& s) {
         s.input.enhancedLength = 5;
         s.input.enhancedInsideDiameter = 0;
         s.capacity.tipControl(kFhwa, 1) = kTipUnplugged;
       },
       1, full},
      {"closed tapered end",
       [](EngineState& s) {
         // D' = 2 - 2 tan(0.5 x 0.01745) (2 + 1) at the segment bottom
         s.input.enhancedLength = 5;
         s.input.enhancedInsideDiameter = 0;
         s.input.taperAngle = 0.5;
         s.input.stickupLength = 2;
       },
       1, 2.979276218244899},
      {"H-pile",
       [](EngineState& s) {
         s.input.pileType = 6;
         s.input.tipArea = 0.35;
         s.capacity.tipControl(kFhwa, 1) = kTipPlugged;
       },
       1, 0.35},
      {"below the pile", [](EngineState& s) { s.capacity.tipControl(kFhwa, 7) = kTipPlugged; }, 7, annulus},
      {"SI annulus in ft2",
       [](EngineState& s) {
         s.input.unitSystem = kSiUnits;
         s.input.outsideDiameter = 600;
         s.input.insideDiameter = 550;
       },
       1, 0.4861179515923992},
  };
  for (const Case& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    SetUpColumn(s, kEnglishUnits, 8, 1.0, 4, 24.0);
    s.input.insideDiameter = 22.0;
    s.input.enhancedInsideDiameter = 22.0;
    c.setUp(s);
    EXPECT_NEAR(FhwaDisplacedVolume(s, c.segment), c.volume, 1e-9) << c.name;
  }
}

// A clay segment under one of several segments: its adhesion case comes from
// the segment above. D' = 1 ft and a pile 4 ft long in one layer give r = 4.
double SecondSegmentAlpha(const std::function<void(EngineState&)>& setUp, int segments = 6) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kEnglishUnits, segments, 1.0, segments >= 6 ? 4 : 1, 12.0);
  SetRowDepths(s, {0, 20});
  for (int j = 1; j <= segments; ++j) SetClay(s, j, 1.0, 0.4);
  setUp(s);
  ComputeFhwaSide(s);
  EXPECT_NEAR(s.side.plugUnitFriction(1, 2, kFhwa), s.side.segmentUnitSide(1, 2) / s.seg.shearStrength(2) * 0.4, 1e-12);
  return s.side.segmentUnitSide(1, 2) / s.seg.shearStrength(2);
}

TEST(FhwaClayTest, AdhesionCaseFromTheSegmentAbove) {
  // su = 1 ksf, r < 10: case 1 A = 1.0, case 2 A = 0.398, case 3 A = 0.923.
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState& s) { SetSand(s, 1, 30, 0, 0.1); }), 1.0, 1e-6);
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState& s) { s.seg.shearStrength(1) = 0.5; }), 0.398, 1e-6);
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState&) {}), 0.923, 1e-6);
  // su at or above 4.5 ksf: the last value of case 3 curve A.
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState& s) { s.seg.shearStrength(2) = 5.0; }), 0.238, 1e-6);
}

TEST(FhwaClayTest, UserOverrideOfTheCase) {
  // Soft clay above would give case 2; the override gives case 3.
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState& s) {
                s.seg.shearStrength(1) = 0.5;
                s.seg.tzParamA(2) = 3.2;
              }),
              0.923, 1e-6);
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState& s) { s.seg.tzParamA(2) = 1.0; }), 1.0, 1e-6);
  // A tip movement below 1 (0.5 in; 25 mm is held as 0.025 m) selects no
  // case: the soft clay above keeps case 2 (alpha 0.398 at su = 1 ksf).
  for (const double movement : {0.5, 0.025, 0.999}) {
    EXPECT_NEAR(SecondSegmentAlpha([movement](EngineState& s) {
                  s.seg.shearStrength(1) = 0.5;
                  s.seg.tzParamA(2) = movement;
                }),
                0.398, 1e-6)
        << movement;
  }
  // An override outside 1..3 reads the stiff-clay curves.
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState& s) {
                s.seg.shearStrength(1) = 0.5;
                s.seg.tzParamA(2) = 5.0;
              }),
              0.923, 1e-6);
}

// The override is the integer part of the value: one outside 1..3 stays the
// case of the clay below until a sand segment, and is not determined again
// from the soft clay above (which would give case 2, alpha = 0.519 at
// su = 0.5 ksf); the stiff-clay curve A gives 0.984. A value below 1 is a
// tip movement only: the case found from the soft clay above stands.
TEST(FhwaClayTest, OverrideOutsideTheCasesStaysForTheClayBelow) {
  const auto thirdSegmentAlpha = [](double override) {
    TestEngine t;
    EngineState& s = t.s();
    SetUpColumn(s, kEnglishUnits, 6, 1.0, 4, 12.0);
    SetRowDepths(s, {0, 20});
    for (int j = 1; j <= 6; ++j) SetClay(s, j, 0.5);
    s.seg.tzParamA(2) = override;
    ComputeFhwaSide(s);
    return s.side.segmentUnitSide(1, 3) / 0.5;
  };
  EXPECT_NEAR(thirdSegmentAlpha(5.0), 0.984, 1e-6);
  EXPECT_NEAR(thirdSegmentAlpha(1e12), 0.984, 1e-6);
  EXPECT_NEAR(thirdSegmentAlpha(0.5), 0.519, 1e-6);
}

TEST(FhwaClayTest, UndeterminedCaseReadsStiffClayCurves) {
  // A profile of two segments never determines the case, even under sand.
  EXPECT_NEAR(SecondSegmentAlpha([](EngineState& s) { SetSand(s, 1, 30, 0, 0.1); }, 2), 0.923, 1e-6);

  // The first segment is always undetermined.
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kEnglishUnits, 6, 1.0, 4, 12.0);
  SetRowDepths(s, {0, 20});
  for (int j = 1; j <= 6; ++j) SetClay(s, j, 1.0);
  ComputeFhwaSide(s);
  EXPECT_NEAR(s.side.segmentUnitSide(1, 1), 0.923, 1e-6);
}

// Nothing from an earlier call reaches the next: the same input gives the
// same results after a run on another profile.
TEST(FhwaClayTest, RepeatedCallGivesTheSameResults) {
  TestEngine t;
  EngineState& s = t.s();
  const auto firstProfile = [&s] {
    SetUpColumn(s, kEnglishUnits, 6, 1.0, 4, 12.0);
    SetRowDepths(s, {0, 20});
    for (int j = 1; j <= 6; ++j) SetClay(s, j, 2.0, 1.0);
  };
  firstProfile();
  ComputeFhwaSide(s);
  std::vector<double> first;
  for (int k = 1; k <= 5; ++k) first.push_back(s.capacity.sideResistance(kFhwa, k));

  // Another profile whose last chart evaluation is case 1 at su = 0.2.
  SetSand(s, 1, 30, 0, 0.1);
  for (int j = 2; j <= 6; ++j) SetClay(s, j, 0.2);
  ComputeFhwaSide(s);

  firstProfile();
  ComputeFhwaSide(s);
  for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(s.capacity.sideResistance(kFhwa, k), first[static_cast<size_t>(k - 1)]);
  EXPECT_NEAR(s.side.segmentUnitSide(1, 1), 2.0 * 0.688, 1e-6);
}

// Clay penetration ratio r = (A - T + B) / D' with D' = 0.5 ft, case 2 and
// su = 1 ksf: alpha = 0.398 + (r - 10) x 0.0348 for 10 <= r < 20, 0.746 from
// r = 20. A segment ending within 0.95 of its layer's bottom adds the layer
// to A; B is held at the pile length (10).
TEST(FhwaClayTest, PenetrationRatioWithPassedThickness) {
  struct Case {
    std::string name;
    double step;
    std::vector<double> rows;
    int segment;
    double alpha;
  };
  const std::vector<Case> cases = {
      {"high in the first layer, r = 6", 1.0, {0, 3, 6, 20}, 1, 0.398},
      {"first layer's last segment, r = 12", 1.0, {0, 3, 6, 20}, 3, 0.4676},
      {"second layer, r = 12", 1.0, {0, 3, 6, 20}, 4, 0.4676},
      {"second layer's last segment, r = 18", 1.0, {0, 3, 6, 20}, 6, 0.6764},
      {"third layer, B at the pile length, r = 20", 1.0, {0, 3, 6, 20}, 7, 0.746},
      {"two segments near the bottom, first: r = 12", 0.5, {0, 3, 6, 20}, 5, 0.4676},
      {"two segments near the bottom, second adds again: r = 18", 0.5, {0, 3, 6, 20}, 6, 0.6764},
      {"below the last row T and B are kept, r = 12", 1.0, {0, 3}, 5, 0.4676},
  };
  for (const Case& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    const int increments = static_cast<int>(10 / c.step + 0.5);
    SetUpColumn(s, kEnglishUnits, increments + 2, c.step, increments, 6.0);
    SetRowDepths(s, {});
    for (size_t k = 0; k < c.rows.size(); ++k) s.input.soil(static_cast<int>(k) + 1).depth = c.rows[k];
    s.input.layerCount = static_cast<int>(c.rows.size());
    for (int j = 1; j <= s.seg.segmentCount; ++j) {
      SetClay(s, j, 1.0);
      s.seg.tzParamA(j) = 2.0;
    }
    ComputeFhwaSide(s);
    EXPECT_NEAR(s.side.segmentUnitSide(1, c.segment), c.alpha, 1e-6) << c.name;
  }
}

// SI: su converted at 47.88 kPa per ksf for the case and for the chart.
TEST(FhwaClayTest, SiStrengthsReadInKsf) {
  TestEngine t;
  EngineState& s = t.s();
  SetUpColumn(s, kSiUnits, 6, 1.0, 4, 1000.0);  // r = 4
  SetRowDepths(s, {0, 20});
  SetClay(s, 1, 30.0);                                // 0.63 ksf: soft clay above, case 2
  for (int j = 2; j <= 6; ++j) SetClay(s, j, 47.88);  // 1 ksf: alpha = 0.398
  ComputeFhwaSide(s);
  EXPECT_NEAR(s.side.segmentUnitSide(2, 2), 0.398 * 47.88, 1e-4);
}

}  // namespace
}  // namespace tavro
