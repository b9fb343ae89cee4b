#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettlementFixture.h"
#include "engine/EngineState.h"
#include "engine/Numeric.h"
#include "settlement/LoadSettlement.h"

namespace tavro::test {
namespace {

void SetDepths(EngineState& s, const std::vector<double>& depths) {
  s.input.tzListSwitch = 1;
  s.input.tzDepthCount = static_cast<int>(depths.size());
  for (int k = 1; k <= s.input.tzDepthCount; ++k) s.input.tzDepths(k) = depths[static_cast<size_t>(k - 1)];
}

TEST(ListVerificationCurves, ListsDepthsInRangeAndReportsTheOthers) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);  // soil rows from 0 to 60 ft
  SetDepths(s, {-1, 0, 61, 10, 60});
  ListVerificationCurves(s);
  WriteRecorded(s);

  const auto report = SplitLines(s.report.Contents());
  const std::vector<std::string> opening = {
      "",
      "",
      "                *************************************************",
      "                * COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
      "                * (t-z) CURVES FOR VERIFICATION                 *",
      "                *************************************************",
      "",
      "",
      "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
      "           NO.      POINTS        FT.              PSI             IN.",
      "",
      "            1         10     -0.1000E+01",
      "               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE",
      "            2         10      0.0000E+00",
  };
  ASSERT_EQ(report.size(), opening.size() - 1 + 11 + 2 + 11 + 11);
  for (size_t i = 0; i < opening.size(); ++i) EXPECT_EQ(report[i], opening[i]) << "line " << i + 1;
  EXPECT_EQ(report[24], "            3         10      0.6100E+02");
  EXPECT_EQ(report[25], opening[12]);
  EXPECT_EQ(report[26], "            4         10      0.1000E+02");
  // Depth 10 ft, clay, 5 psi: the API clay curve with its defaults.
  EXPECT_EQ(report[32], std::string(47, ' ') + "0.5000E+01      0.1200E+00");
  EXPECT_EQ(report[33], std::string(47, ' ') + "0.4500E+01      0.2400E+00");

  // Plot: the count excludes the depths out of range; the curve numbers are
  // the positions in the list.
  const auto plot = SplitLines(s.plot.Contents());
  ASSERT_EQ(plot.size(), 1u + 3 * 11);
  EXPECT_EQ(plot[0], "           3");
  EXPECT_EQ(plot[1], report[13]);
  EXPECT_EQ(plot[12], report[26]);
  EXPECT_EQ(plot[23], "            5         10      0.6000E+02");
  // At 60 ft, the last row: sand holds its peak.
  EXPECT_EQ(plot[33], std::string(47, ' ') + "0.5000E+01      0.2400E+01");
}

TEST(ListVerificationCurves, SiltAndUncodedDepthsTakeTheSandShape) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  // A silt layer, then an unpaired clay row below 20 ft (no layer, code 0).
  SetSoil(s, {{0, 3, 0, 0, 0.5}, {20, 3, 0, 0, 0.5}, {30, 2, 0, 0, 0.5}});
  SetDepths(s, {10, 25});
  ListVerificationCurves(s);
  for (const int k : {1, 2}) {
    const TzCurve& curve = s.curves.curves(k);
    EXPECT_EQ(curve.soilClass, kSandCurve) << k;
    EXPECT_DOUBLE_EQ(curve.transfer(10), 5) << k;  // a clay curve would drop to 2.5
  }
}

TEST(ListVerificationCurves, UsaceSandTakesTheFrictionAngleOfTheLayerAboveTheDepth) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.loadTransferMethod = 2;
  // The last pair is thinner than 0.11 ft: below 10 ft no pair qualifies and
  // the last row's angle (40, K = 18000) holds.
  SetSoil(s, {{0, 1, 30}, {10, 1, 30}, {10, 1, 36}, {10.05, 1, 40}});
  SetDepths(s, {5, 10.02});
  ListVerificationCurves(s);
  EXPECT_DOUBLE_EQ(s.curves.curves(1).frictionAngle, 30);
  EXPECT_DOUBLE_EQ(s.curves.curves(2).frictionAngle, 40);
  const double peak = 5 * 144.0;  // 5 psi in psf
  EXPECT_NEAR(s.curves.curves(2).transfer(10), 10 / (10 / peak + 1 / 18000.0) / 144, 1e-12);
}

TEST(ListVerificationCurves, CurveTableScalesTheListedCurve) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.curveTableSwitch = 1;
  s.input.curveTableRowCount = 2;
  s.input.curveTable(1) = {20, 2, 3};
  s.input.curveTable(2) = {40, 4, 5};
  SetDepths(s, {10, 30});
  ListVerificationCurves(s);
  // 10 ft lies above the table: row 1's factors; 30 ft halfway.
  EXPECT_DOUBLE_EQ(s.curves.curves(1).transfer(6), 10);
  EXPECT_NEAR(s.curves.curves(1).movement(6), sp(0.01f) * 12 * 3, 1e-15);
  EXPECT_DOUBLE_EQ(s.curves.curves(2).transfer(6), 15);
  EXPECT_NEAR(s.curves.curves(2).movement(6), sp(0.01f) * 12 * 4, 1e-15);
}

}  // namespace
}  // namespace tavro::test
