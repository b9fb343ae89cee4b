#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SettlementFixture.h"
#include "engine/EngineState.h"
#include "engine/Errors.h"
#include "engine/Numeric.h"
#include "output/FieldFormat.h"
#include "settlement/LoadSettlement.h"
#include "settlement/LoadTransferSolution.h"
#include "settlement/TzCurves.h"

namespace tavro::test {
namespace {

// Curves, sections and tip curve of a fixture pile, as the analysis builds
// them before solving.
PileModel Prepare(EngineState& s, int ninc) {
  BuildSolutionCurves(s, ninc);
  BuildSectionTable(s);
  BuildTipCurve(s, s.curves.curves(ninc - 1).frictionAngle);
  return BuildPileModel(s, ninc);
}

TEST(LoadTransferSolution, WithoutSideTransferThePileShortensElastically) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  SetProfiles(s, 0, 150);
  const PileModel pile = Prepare(s, 5);
  for (const double zt : {2.4, 5.0}) {
    const LoadSettlementRow row = SolveForTipMovement(s, pile, zt);
    EXPECT_DOUBLE_EQ(row.tipLoad, 150000);
    EXPECT_DOUBLE_EQ(row.topLoad, 150000);
    EXPECT_EQ(row.tipMovement, zt);
    // P L / EA = 150000 lb x 480 in / 3e8 lb.
    EXPECT_NEAR(row.topMovement, zt + 0.24, 1e-12);
  }
}

TEST(LoadTransferSolution, ARigidPileMobilisesTheFullSideResistance) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.elasticModulus = 1e15;
  SetSoil(s, {{0, 1, 30}, {60, 1, 30}});
  const PileModel pile = Prepare(s, 5);
  // At 2.4 in every sand curve (peak at 0.12 in) carries its 5 psi.
  const LoadSettlementRow row = SolveForTipMovement(s, pile, 2.4);
  EXPECT_NEAR(row.topLoad, 150000 + sp(3.1416f) * 12 * 480 * 5, 1e-6);
  EXPECT_NEAR(row.topMovement, 2.4, 1e-6);

  // With a stickup of 8 ft the element above the ground carries nothing,
  // and the element straddling the ground interpolates from the curve at
  // the ground, which carries nothing either: 4.5 elements of 96 in at 5 psi.
  s.input.stickupLength = 8;
  const PileModel withStickup = Prepare(s, 6);
  EXPECT_TRUE(withStickup.elements[5].side.IsNone());
  const LoadSettlementRow stickupRow = SolveForTipMovement(s, withStickup, 2.4);
  EXPECT_NEAR(stickupRow.topLoad, 150000 + sp(3.1416f) * 12 * 96 * 5 * 4.5, 1e-6);
}

TEST(LoadTransferSolution, AboveTheGroundOnlyElasticShorteningMovesThePile) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.stickupLength = 8;  // Lt = 576 in, six elements of 96 in
  const PileModel pile = Prepare(s, 6);
  const LoadSettlementRow row = SolveForTipMovement(s, pile, 0.5);
  ASSERT_EQ(s.record.loadTransfer.distributions.size(), 1u);
  const std::vector<LoadDistributionPoint>& elements = s.record.loadTransfer.distributions[0].elements;
  ASSERT_EQ(elements.size(), 6u);
  // The head element: its mid movement is the movement below it plus the
  // shortening of its lower half under its constant load.
  const double headLoad = row.topLoad;
  const double belowHead = row.topMovement - 96 * headLoad / 3e8;
  EXPECT_DOUBLE_EQ(elements[5].distance, 4);
  EXPECT_NEAR(elements[5].load, headLoad / 1000, 1e-9);
  EXPECT_NEAR(elements[5].movement, belowHead + 2 * headLoad * 24 / 3e8, 1e-12);
}

TEST(LoadTransferSolution, ZeroFrictionLengthBeyondThePileCarriesTheTipLoadToTheHead) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.zeroFrictionLength = 50;
  RunLoadSettlement(s);
  ASSERT_EQ(s.loadSettlement.rowCount, 13);
  for (int m = 1; m <= 13; ++m) {
    const LoadSettlementRow& row = s.loadSettlement.rows(m);
    EXPECT_EQ(row.topLoad, row.tipLoad) << m;
    EXPECT_GT(row.topMovement, row.tipMovement) << m;
  }
}

TEST(LoadTransferSolution, TipMovementBeyondTheTipCurveHoldsItsLastLoad) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.settlementListSwitch = 1;
  s.input.settlementCount = 2;
  s.input.settlementList(1) = 2.4;
  s.input.settlementList(2) = 6.0;
  s.input.curveScaleSwitch = 1;
  s.input.curveScaleFactors(1) = 1.5;
  s.input.curveScaleFactors(2) = 1;
  RunLoadSettlement(s);
  ASSERT_EQ(s.loadSettlement.rowCount, 2);
  EXPECT_DOUBLE_EQ(s.loadSettlement.rows(1).tipLoad, 225000);
  EXPECT_DOUBLE_EQ(s.loadSettlement.rows(2).tipLoad, 225000);
}

TEST(TipLoadAt, InterpolatesAndHoldsAtBothEnds) {
  TipCurve tip;
  tip.pointCount = 3;
  tip.movement(1) = 0;
  tip.load(1) = 0;
  tip.movement(2) = 1;
  tip.load(2) = 10;
  tip.movement(3) = 3;
  tip.load(3) = 20;
  const double cases[][2] = {{-1, 0}, {0, 0}, {0.5, 5}, {1, 10}, {2, 15}, {3, 20}, {9, 20}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TipLoadAt(tip, c[0]), c[1]) << c[0];
}

TEST(SectionStiffnessAt, AreaTableAndOneSectionRules) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);  // E 3e7 psi, pile 480 in
  const double e = 3e7;
  struct Case {
    double x;
    double ea;
  };
  auto check = [&](const std::vector<Case>& cases, const char* what) {
    BuildSectionTable(s);
    for (const Case& c : cases) EXPECT_NEAR(SectionStiffnessAt(s, c.x), c.ea, 1e-6) << what << " at " << c.x;
  };

  // Area table: points at 0 and 20 ft, shorter than the pile: the last EA holds.
  s.input.areaOption = 2;
  s.input.areaPointCount = 2;
  s.input.areaDistance(1) = 0;
  s.input.areaValue(1) = 10;
  s.input.areaDistance(2) = 20;
  s.input.areaValue(2) = 5;
  check({{0, 10 * e}, {120, 7.5 * e}, {240, 5 * e}, {360, 5 * e}, {480, 5 * e}}, "short table");

  // Coincident first distances: point 1's EA down to there, then on.
  s.input.areaPointCount = 3;
  s.input.areaDistance(1) = 10;
  s.input.areaDistance(2) = 10;
  s.input.areaDistance(3) = 30;
  s.input.areaValue(3) = 3;
  check({{60, 10 * e}, {120, 10 * e}, {240, 4 * e}, {480, 3 * e}}, "coincident");

  // One point: a constant EA; none: the one-section rule.
  s.input.areaPointCount = 1;
  check({{0, 10 * e}, {480, 10 * e}}, "one point");
  s.input.areaPointCount = 0;
  check({{0, 10 * e}, {480, 10 * e}}, "no point");

  // One section: the tip area (ft2, tested in in2) when no section area is
  // given, else the area of the diameters.
  s.input.areaOption = 1;
  s.input.crossSectionArea = s.input.sectionArea = 0;
  s.input.tipArea = 1e-7;  // 1.44e-5 in2
  check({{240, 1.44e-5 * e}}, "tip area");
  s.input.tipArea = 0;
  check({{240, sp(0.7854f) * (144 - 121) * e}}, "diameters");
}

TEST(LoadTransferSolution, ANonPositiveAxialStiffnessIsRefused) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.control.inputFileName = "pile.dat";
  s.input.areaOption = 2;
  s.input.areaPointCount = 2;
  s.input.areaDistance(1) = 0;
  s.input.areaValue(1) = 10;
  s.input.areaDistance(2) = 20;
  s.input.areaValue(2) = 0;
  BuildSolutionCurves(s, 5);
  BuildSectionTable(s);
  BuildTipCurve(s, 30);
  try {
    BuildPileModel(s, 5);
    FAIL() << "a zero stiffness was accepted";
  } catch (const FatalInputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "pile.dat, pile section (records 5, 9 and 14): the axial stiffness EA is 0.0000E+00 at 36.000 FT. "
              "along the pile; the load-settlement analysis needs a positive cross-section area");
  }

  // Extrapolating the first two points past zero is refused the same way.
  s.input.areaDistance(1) = 10;
  s.input.areaValue(1) = 1;
  s.input.areaDistance(2) = 20;
  s.input.areaValue(2) = 10;
  BuildSectionTable(s);
  EXPECT_THROW(BuildPileModel(s, 5), FatalInputError);
}

TEST(RunLoadSettlement, ANonPositiveAxialStiffnessIsRefusedBeforeTheSectionIsWritten) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.areaOption = 2;
  s.input.areaPointCount = 2;
  s.input.areaDistance(1) = 0;
  s.input.areaValue(1) = 10;
  s.input.areaDistance(2) = 20;
  s.input.areaValue(2) = -1;
  // Refused whether or not a solution would run: the section table is the
  // pile's, not the movement list's.
  for (const int count : {2, 0}) {
    s.input.settlementListSwitch = 1;
    s.input.settlementCount = count;
    s.input.settlementList(1) = 0.1;
    s.input.settlementList(2) = 0.2;
    s.report.OpenInMemory();
    s.plot.OpenInMemory();
    EXPECT_THROW(RunLoadSettlement(s), FatalInputError) << count;
    EXPECT_EQ(s.report.Contents(), "") << count;
    EXPECT_EQ(s.plot.Contents(), "") << count;
  }
}

TEST(RunLoadSettlement, AnAreaTableGivingNoStiffnessAtTheHeadEndsWithTheFatalLineAfterTheCapacityTables) {
  // Area points of 10 in2 at 20 ft and 100 in2 at 40 ft: extrapolated to the
  // pile head the stiffness is negative.
  const std::string input =
      "NEGATIVE AREA AT THE HEAD\nOFFICE\nJOB\n"
      "1 1 2 0\n0 0 24 23 2.9E7 60 5\n0 0 0\n0 1 1 0 4 0 0\n0 0 0 1 0 0 0 0 0\n80 0\n"
      "0 1 0 120 32 0\n0 0 0 10 0 0 0 0 0 1 1 0 0 0\n"
      "80 1 0 125 34 0\n0 0 0 20 0 0 0 0 0 1 1 0 0 0\n"
      "0\n0 1\n0 0 0\n"
      "2 2\n20 10\n40 100\n"
      "0 0\n0\n0\n0\n";
  const RunResult run = RunInputText(input);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.plot, "");
  const auto report = SplitLines(run.report);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back().rfind(" FATAL INPUT ERROR - ", 0), 0u) << report.back();
  EXPECT_NE(report.back().find("axial stiffness EA is -"), std::string::npos) << report.back();
  EXPECT_EQ(FindLine(report, "            NOTES:"), -1);
}

TEST(LoadTransferSolution, IterationCapWarnsForTheElementThatDoesNotConverge) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  // A steeply softening clay curve (peak 100 psi at 0.1 in, residual 0.1)
  // on a soft pile: the element's mid movement keeps jumping across the peak.
  SetSoil(s, {{0, 2, 0, 0.1, 0.1}, {60, 2, 0, 0.1, 0.1}});
  SetProfiles(s, 14.4, 0);
  s.input.crossSectionArea = s.input.sectionArea = 6;
  const PileModel pile = Prepare(s, 2);
  SolveForTipMovement(s, pile, 0.001);
  s.record.sections.emplace_back(ReportSection::Kind::kLoadSettlement);
  WriteRecorded(s);
  const auto report = SplitLines(s.report.Contents());
  const int warning = FindLine(report, " WARNING - LOAD-TRANSFER SOLUTION DID NOT CONVERGE AT TIP MOVEMENT  0.100E-02 ELEMENT    1");
  ASSERT_GT(warning, 0);
  EXPECT_EQ(FindLine(report, " WARNING - LOAD-TRANSFER SOLUTION DID NOT CONVERGE AT TIP MOVEMENT  0.100E-02 ELEMENT    2"), -1);
  // The upper element, pushed past the peak by the load below it, settles
  // on the residual plateau and converges. Both elements get their plot line.
  EXPECT_EQ(s.record.loadTransfer.distributions.at(0).elements.size(), 2u);
  std::vector<ElementResult> results;
  SolvePile(pile, 0.001, results);
  EXPECT_EQ(results[0].iterations, kMaxElementIterations);
  EXPECT_FALSE(results[0].converged);
  EXPECT_TRUE(results[1].converged);
}

// The first curve of 1..last at or below the depth, or curve `last`: the
// search the locator must reproduce.
int ScanFromTheTop(const TzCurveSet& curves, int last, double depth) {
  for (int i = 1;; ++i) {
    const double d = curves.curves(i).curveDepth;
    if (d > depth || d == depth || i == last) return i;
  }
}

TEST(SolutionCurveLocator, FindsWhatAScanFromTheTopFinds) {
  TzCurveSet curves;
  const std::vector<std::vector<double>> sets = {
      {0, 10, 20, 30, 40, 50},  // increasing
      {5, 10, 10, 20, 30, 60},  // a repeated depth, first curve below the head
      {0, 30, 10, 20, 50, 40},  // out of order
  };
  for (const auto& depths : sets) {
    const int n = static_cast<int>(depths.size());
    for (int i = 1; i <= n; ++i) curves.curves(i).curveDepth = depths[static_cast<size_t>(i - 1)];
    for (const int last : {1, 2, n - 1}) {
      SolutionCurveLocator locator(curves, last);
      // Up the pile, then down again.
      std::vector<double> walk;
      for (double d = 65; d >= -5; d -= 2.5) walk.push_back(d);
      for (double d = -5; d <= 65; d += 5) walk.push_back(d);
      for (const double d : walk) EXPECT_EQ(locator.Locate(d), ScanFromTheTop(curves, last, d)) << d;
    }
  }
}

TEST(RunLoadSettlement, EnglishSectionOfTheReportAndPlotFile) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  SetProfiles(s, 0, 150);
  s.input.loadingType = 1;
  RunLoadSettlement(s);
  WriteRecorded(s);
  const auto report = SplitLines(s.report.Contents());
  const std::vector<std::string> opening = {
      "",
      "",
      "            NOTES:",
      "            - AN ASTERISK IS PLACED IN THE END-BEARING COLUMN",
      "              IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION",
      "              OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.",
      "",
      "",
      "            - A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE",
      "              BOUYANCY EFFECT.",
      "",
      "",
      "",
      "                *************************************************",
      "                * COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
      "                * CURVES FOR AXIAL LOADING                      *",
      "                *************************************************",
      "",
      "",
      "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT",
  };
  ASSERT_GT(report.size(), opening.size());
  for (size_t i = 0; i < opening.size(); ++i) EXPECT_EQ(report[i], opening[i]) << "line " << i + 1;

  const int table = FindLine(report, "                      LOAD VERSUS SETTLEMENT CURVE");
  ASSERT_GT(table, 0);
  EXPECT_EQ(report[static_cast<size_t>(table) + 1], "                      ****************************");
  EXPECT_EQ(report[static_cast<size_t>(table) + 5],
            "        TOP  LOAD     TOP MOVEMENT       TIP  LOAD      TIP MOVEMENT");
  EXPECT_EQ(report[static_cast<size_t>(table) + 6],
            "           KIP             IN.              KIP            IN.");
  ASSERT_EQ(report.size(), static_cast<size_t>(table) + 7 + 13);
  // The 13th movement, 2 in, mobilises the full 150000 lb tip load.
  EXPECT_EQ(report.back(), "       0.1500E+03      0.2240E+01      0.1500E+03      0.2000E+01");

  // Plot: curve listing (count and 6 x 11 lines), tip curve, the movement
  // count, 13 solutions of 5 element lines each, tip first, and the rows.
  const auto plot = SplitLines(s.plot.Contents());
  ASSERT_EQ(plot.size(), 1u + 66 + 10 + 1 + 13 * 5 + 13);
  EXPECT_EQ(plot[77], "          13");
  const char* distances[] = {"0.360E+02", "0.280E+02", "0.200E+02", "0.120E+02", "0.400E+01"};
  for (int e = 0; e < 5; ++e) EXPECT_EQ(plot[78 + static_cast<size_t>(e)].substr(3, 10), std::string(" ") + distances[e]);
  EXPECT_EQ(plot.back(), report.back());
}

TEST(RunLoadSettlement, AnEmptyMovementListRunsNoSolution) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeEnglishPile(s);
  s.input.settlementListSwitch = 1;
  s.input.settlementCount = 0;
  RunLoadSettlement(s);
  WriteRecorded(s);
  EXPECT_EQ(s.loadSettlement.rowCount, 0);
  const auto plot = SplitLines(s.plot.Contents());
  ASSERT_EQ(plot.size(), 1u + 66 + 10 + 1);
  EXPECT_EQ(plot.back(), "           0");
  const auto report = SplitLines(s.report.Contents());
  EXPECT_EQ(report.back(), "           KIP             IN.              KIP            IN.");
}

TEST(RunLoadSettlement, SiRunWorksInMetresAndPrintsSiLabels) {
  TestEngine engine;
  EngineState& s = engine.s();
  MakeSiPile(s);
  s.capacity.resultRowCount = 1;  // raised to two elements
  RunLoadSettlement(s);
  WriteRecorded(s);
  EXPECT_DOUBLE_EQ(s.input.outsideDiameter, 300) << "the section keeps its diameters in millimetres";
  const auto report = SplitLines(s.report.Contents());
  EXPECT_GE(FindLine(report, "           NO.      POINTS        M.               KPA             M. "), 0);
  EXPECT_GE(FindLine(report, "            KN.               M. "), 0);
  // The API tip curve ends at 0.2 D = 0.06 m with the full 500 kN.
  EXPECT_GE(FindLine(report, "        0.5000E+03         0.6000E-01"), 0);
  EXPECT_GE(FindLine(report, "           KN.             M.               KN.            M. "), 0);
  // Two element lines per movement.
  const auto plot = SplitLines(s.plot.Contents());
  EXPECT_EQ(plot.size(), 1u + 3 * 11 + 10 + 1 + 13 * 2 + 13);
  // Built-in movements in metres: 2 in is 0.0508 m.
  EXPECT_NEAR(s.loadSettlement.rows(13).tipMovement, 2 / sp(39.37f), 1e-15);
}

}  // namespace
}  // namespace tavro::test
