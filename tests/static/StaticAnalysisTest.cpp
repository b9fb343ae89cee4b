/*
 * Tests of RunStaticAnalysis on the English open pipe over sand then clay. Invalid input (an
 * unknown or unavailable load-transfer method, more than 500 nodes, no segment, a batter of 90
 * degrees or more) must throw FatalInputError before any report or plot text exists. Other tests
 * check how the tip is factored, what load transfer receives, which capacity tables reach the
 * report and plot, and that a second run on the same state repeats the first. Report and plot are
 * written from the run record, so WriteReportAndPlot copies input and units into it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/EngineState.h"
#include "engine/Errors.h"
#include "output/PlotFile.h"
#include "output/ReportFile.h"
#include "static/StaticAnalysis.h"
#include "static/StaticFixture.h"

namespace tavro::test {
namespace {

// Each search restarts one character past the last hit, so overlapping matches count: "aa" in
// "aaa" gives 2.
int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class StaticAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnglishPipe(s);
    s.control.inputFileName = "pile.dat";
    SetRows(s, {SandRow(0, 32), SandRow(12, 32), ClayRow(12, 1.5), ClayRow(30, 2.5)});
  }
  // The report after its heading and the whole plot file, from the record.
  void WriteReportAndPlot() {
    // WriteReportBody and WritePlotFile read only the record, so without these copies they would
    // print whatever an earlier record held.
    s.record.input = s.input;
    s.record.units = s.units;
    WriteReportBody(s.record, s.report);
    WritePlotFile(s.record, s.plot);
  }
  TestEngine t;
  EngineState& s = t.s();
};

TEST_F(StaticAnalysisTest, ALoadTransferMethodThisRunDoesNotComputeIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    int method;
    int cptEnabled;
    const char* message;
  };
  // One case per refusal: a number outside 1 to 9, a CPT method while CPT methods are off, and the
  // user-specified method with no user unit values in any row.
  const Case cases[] = {
      {0, 1, "pile.dat, record 7 (loadTransferMethod): 0 is not a method number (1 to 9)"},
      {10, 1, "pile.dat, record 7 (loadTransferMethod): 10 is not a method number (1 to 9)"},
      {7, 0,
       "pile.dat, record 7 (loadTransferMethod): 7 names a CPT-based method, which runs only when "
       "cptMethodsEnabled is 1"},
      {5, 1,
       "pile.dat, record 7 (loadTransferMethod): 5 names the user-specified method, but no soil row gives a "
       "unit side friction or end bearing"},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case, so the partial state left by one refusal cannot affect the
    // next.
    TestEngine fresh;
    EngineState& st = fresh.s();
    EnglishPipe(st);
    st.control.inputFileName = "pile.dat";
    SetRows(st, {SandRow(0, 32), SandRow(30, 32)});
    st.input.loadTransferMethod = c.method;
    st.input.cptMethodsEnabled = c.cptEnabled;
    try {
      RunStaticAnalysis(st);
      ADD_FAILURE() << "method " << c.method << " was accepted";
    } catch (const FatalInputError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // Both files still empty shows the check runs before anything is written.
    EXPECT_EQ(st.plot.Contents(), "");
    EXPECT_EQ(st.report.Contents(), "");
  }
  // Named methods that do run are accepted.
  s.input.loadTransferMethod = 7;
  // The same numbers pass once their conditions hold: method 7 with CPT methods on, and method 5
  // once row 1 gives a unit friction.
  s.input.cptMethodsEnabled = 1;
  EXPECT_NO_THROW(RunStaticAnalysis(s));
  s.input.loadTransferMethod = 5;
  s.input.soil(1).userUnitFriction = 400;
  EXPECT_NO_THROW(RunStaticAnalysis(s));
}

TEST_F(StaticAnalysisTest, APileOfMoreThan500NodesIsRefusedBeforeAnythingIsWritten) {
  // 60 degrees of batter: 600 ft along the axis reach 300 ft down.
  s.input.batterRadians = 60 * sp(3.14159274f) / 180;
  // At 1 ft increments, 600 ft of axis makes 600 segments and 601 nodes. The soil column is
  // extended to 320 ft so it still covers the 300 ft of depth.
  s.input.totalLength = s.input.embeddedLength = 600;
  s.input.analysisDepth = 320;
  s.input.soil(4).depth = 320;
  try {
    RunStaticAnalysis(s);
    ADD_FAILURE() << "601 nodes were accepted";
  } catch (const FatalInputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "pile.dat, records 5 and 7 (embedded length, lengthIncrement): the pile needs 601 nodes along its "
              "axis at this length increment, more than 500");
  }
  EXPECT_EQ(s.plot.Contents(), "");
  EXPECT_EQ(s.report.Contents(), "");
}

TEST_F(StaticAnalysisTest, ASoilColumnWithoutASegmentIsRefused) {
  // A 0.9 ft column under 1 ft increments holds no whole segment.
  s.input.analysisDepth = 0.9;  // shorter than one increment
  s.input.totalLength = s.input.embeddedLength = 0.5;
  EXPECT_THROW(RunStaticAnalysis(s), FatalInputError);
  s.input.lengthIncrement = 0;  // no increment: never an endless or overflowing count
  EXPECT_THROW(RunStaticAnalysis(s), FatalInputError);
  EXPECT_EQ(s.report.Contents(), "");
}

TEST_F(StaticAnalysisTest, ABatterOfNinetyDegreesOrMoreIsRefusedInsteadOfGivingNegativeCapacities) {
  // A pile battered 90 degrees or more does not go down into the soil: its
  // segments would have a height of zero or less.
  for (double degrees : {90.0, 100.0, -135.0}) {
    TestEngine fresh;
    EngineState& st = fresh.s();
    EnglishPipe(st);
    st.control.inputFileName = "pile.dat";
    SetRows(st, {SandRow(0, 32), SandRow(30, 32)});
    // -135 degrees is refused too: the check applies to batter in either direction.
    st.input.batterRadians = degrees * sp(3.14159274f) / 180;
    try {
      RunStaticAnalysis(st);
      ADD_FAILURE() << degrees << " degrees of batter were accepted";
    } catch (const FatalInputError& error) {
      EXPECT_EQ(std::string(error.what()),
                "pile.dat, record 6 (batterAngle): a batter of 90 degrees or more either way leaves the pile no "
                "penetration below the ground");
    }
    EXPECT_EQ(st.report.Contents(), "");
  }
  // 89 degrees is steep but still goes down.
  s.input.batterRadians = 89 * sp(3.14159274f) / 180;
  s.input.totalLength = s.input.embeddedLength = 10;
  EXPECT_NO_THROW(RunStaticAnalysis(s));
  EXPECT_GT(s.seg.depthStep, 0);
}

TEST_F(StaticAnalysisTest, TotalsFactorTheTipAndKeepItUnfactored) {
  // A bearing factor of 0.5 on all four rows makes each factored tip exactly half the unfactored
  // one. Totals are checked as side plus factored tip.
  for (int k = 1; k <= 4; ++k) s.input.soil(k).lrfdBearingFactor = 0.5;
  RunStaticAnalysis(s);
  const CapacityTable& cap = s.capacity;
  for (int method : {kFhwa, kUsace, kLambda, kApi}) {
    // 20 ft embedded at 1 ft gives nodes 1 to 21. Node 1 sits at the ground, so only deeper nodes
    // must have a positive tip.
    for (int i = 1; i <= 21; ++i) {
      if (i > 1) {
        EXPECT_GT(cap.unfactoredTip(method, i), 0) << "method " << method << " node " << i;
      }
      EXPECT_DOUBLE_EQ(cap.tipResistance(method, i), 0.5 * cap.unfactoredTip(method, i));
      EXPECT_DOUBLE_EQ(cap.totalCapacity(method, i), cap.sideResistance(method, i) + cap.tipResistance(method, i));
    }
  }
  EXPECT_GT(cap.sideResistance(kApi, 21), 0);
}

TEST_F(StaticAnalysisTest, TheChosenMethodsProfilesReachLoadTransferForEveryNode) {
  // API RP 2A named for load transfer, its table not selected, every fifth
  // node printed.
  s.input.methodSelected(4) = 0;
  // Load transfer must still get all 21 nodes, not only the five printed rows.
  s.input.outputInterval = 5;
  RunStaticAnalysis(s);
  EXPECT_EQ(s.capacity.resultRowCount, 5);  // nodes 1, 6, 11, 16, 21
  EXPECT_EQ(s.transfer.method, kApi);
  for (int i = 1; i <= 21; ++i) {
    EXPECT_EQ(s.transfer.unitSide(i), s.capacity.nodeUnitSideResistance(kApi, i)) << "node " << i;
    EXPECT_EQ(s.transfer.tip(i), s.capacity.unfactoredTip(kApi, i)) << "node " << i;
  }
  EXPECT_GT(s.transfer.unitSide(20), 0);
  EXPECT_GT(s.transfer.tip(20), 0);
}

TEST_F(StaticAnalysisTest, OnlyTheSelectedTablesArePrintedAndPlotted) {
  s.input.methodSelected(1) = 1;
  // Methods 1 and 4 are selected, the fixture having set 4. Method 7 is not printed because CPT
  // methods stay off.
  s.input.methodSelected(7) = 1;  // ICP/MTD, CPT methods switched off
  s.input.outputInterval = 5;
  RunStaticAnalysis(s);
  WriteReportAndPlot();
  const std::string& report = s.report.Contents();
  EXPECT_EQ(Count(report, "FED. HWY. METHOD"), 1);
  EXPECT_EQ(Count(report, "API RP-2A (2010)"), 1);
  EXPECT_EQ(Count(report, "ARMY CORPS"), 0);
  EXPECT_EQ(Count(report, "IMPERIAL COLLEGE"), 0);
  EXPECT_LT(report.find("FED. HWY. METHOD"), report.find("API RP-2A (2010)"));
  // Header, then five rows for each of the two curves; the load-settlement
  // section follows with the count of listed t-z curves.
  const std::vector<std::string> lines = SplitLines(s.plot.Contents());
  ASSERT_GT(lines.size(), 12u);
  for (int i = 1; i <= 2 * 5; ++i) EXPECT_EQ(lines[i].size(), 51u) << "capacity line " << i;
  EXPECT_EQ(lines[11].size(), 12u) << "free-form count of the t-z curves";
  // The header starts with four integers, each right-aligned in 12 characters. It begins with 2
  // tables and 5 rows.
  EXPECT_EQ(s.plot.Contents().substr(0, 48), "           2           5           1           4");
}

TEST_F(StaticAnalysisTest, ARepeatedRunOnTheSameStateReportsTheSame) {
  s.input.methodSelected(1) = 1;
  s.input.methodSelected(2) = 1;
  s.input.methodSelected(3) = 1;
  RunStaticAnalysis(s);
  WriteReportAndPlot();
  const std::string report = s.report.Contents();
  const std::string plot = s.plot.Contents();
  // More than 84 newlines proves the report holds real tables, so the later comparison is not
  // between two near-empty files.
  ASSERT_GT(Count(report, "\n"), 4 * 21);
  // Leftovers of a different earlier run must not reach the next one.
  s.side.plugUnitFriction.Fill(7);
  s.capacity.tipControl.Fill(2);
  s.capacity.sideResistance.Fill(123);
  // Reopening the in-memory files clears them, so the second run's output is compared on its own.
  s.report.OpenInMemory();
  s.plot.OpenInMemory();
  s.record = RunRecord{};
  RunStaticAnalysis(s);
  WriteReportAndPlot();
  EXPECT_EQ(s.report.Contents(), report);
  EXPECT_EQ(s.plot.Contents(), plot);
}

}  // namespace
}  // namespace tavro::test
