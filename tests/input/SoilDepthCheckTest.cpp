#include <gtest/gtest.h>

#include <string>

#include "InputFileSupport.h"
#include "TestSupport.h"

namespace tavro::test {
namespace {

// Reads the file, sets the labels and runs the depth checks.
bool CheckFile(TestEngine& e, const std::string& file) {
  ReadInputText(e.s(), file);
  SetUnitLabels(e.s());
  const bool deepEnough = CheckSoilDepth(e.s());
  WriteRecorded(e.s());
  return deepEnough;
}

TEST(SoilDepthCheck, DeepestProfileMustReachTheTipPlusTwoDiameters) {
  // TL 60 ft, PSL 5 ft, OD 24 in: 55 ft embedded plus 4 ft = 59 ft.
  TestEngine shallow;
  EXPECT_FALSE(CheckFile(shallow, MinimalEnglishFile({{9, "58 0"}})));
  EXPECT_EQ(shallow.s().requiredDepth, 59);
  EXPECT_EQ(shallow.s().report.Contents(),
            "\n\n"
            "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   58.00 FT.\n"
            "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      59.00 FT.\n");
  EXPECT_EQ(shallow.console.str(), "");  // the soil rows reach 80 ft

  // A soil column of no depth fails the same check: it is not refused as
  // an input error.
  TestEngine none;
  EXPECT_FALSE(CheckFile(none, MinimalEnglishFile({{9, "0 0"}})));
  EXPECT_EQ(none.s().report.Contents(),
            "\n\n"
            "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE    0.00 FT.\n"
            "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      59.00 FT.\n");

  TestEngine enough;
  EXPECT_TRUE(CheckFile(enough, MinimalEnglishFile({{9, "59 0"}})));
  EXPECT_EQ(enough.s().report.Contents(), "");
  EXPECT_EQ(enough.console.str(), "");
}

// The report's words say the computation does not proceed; when the
// analysis depth reaches deep enough it does, and the console says so.
TEST(SoilDepthCheck, ShortSoilRowsOnlyInformOnTheConsole) {
  const std::string shortRows =
      "\n\n\n"
      "          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\n"
      "          WAS PROVIDED AT THE DEPTH      59.00 FT.\n"
      "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \n"
      "           PILE LENGTH PLUS TWO PILE DIAMETERS\n";
  TestEngine e;
  EXPECT_TRUE(CheckFile(e, MinimalEnglishFile({{12, "50 1 0 125 34 0"}})));
  EXPECT_EQ(e.console.str(),
            shortRows +
                "          THE ANALYSIS CONTINUES WITH THE DEEPEST SOIL ROW'S VALUES HELD DOWN TO THE ANALYSIS DEPTH "
                "OF      80.00 FT.\n");
  EXPECT_EQ(e.s().report.Contents(), "");

  // Both short: the run stops, and the console says nothing more.
  TestEngine stops;
  EXPECT_FALSE(CheckFile(stops, MinimalEnglishFile({{9, "58 0"}, {12, "50 1 0 125 34 0"}})));
  EXPECT_EQ(stops.console.str(), shortRows);
}

TEST(SoilDepthCheck, BatteredSiPileUsesTheVerticalDepthOfItsTip) {
  // 30 m embedded at a 60 degree batter reaches 15 m; plus 2 x 0.61 m.
  TestEngine e;
  EXPECT_TRUE(CheckFile(e, MinimalEnglishFile({{4, "2 1 2 0"}, {5, "0 0 610 580 2E8 31 1"}, {6, "0 0 60"},
                                               {9, "16.22 0"}, {12, "16.5 1 0 10 34 0"}})));
  EXPECT_NEAR(e.s().requiredDepth, 16.22, 1e-6);
  EXPECT_EQ(e.console.str(), "");
}

TEST(SoilDepthCheck, AStoppedRunLeavesTheHeaderTheMessageAndAnEmptyPlotFile) {
  const RunResult run = RunInputText(MinimalEnglishFile({{9, "58 0"}}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.plot, "");
  const std::string tail =
      "               Date:  March 07, 2026     Time:  09:05:31\n"
      "\n\n"
      "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   58.00 FT.\n"
      "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      59.00 FT.\n";
  ASSERT_GE(run.report.size(), tail.size());
  EXPECT_EQ(run.report.substr(run.report.size() - tail.size()), tail);
  EXPECT_EQ(run.console.find("COMPUTATION IS PROCEEDING"), std::string::npos);
}

TEST(SoilDepthCheck, AFatalInputErrorEndsTheRunWithItsMessage) {
  const RunResult run = RunInputText(MinimalEnglishFile({{4, "1 1 81 0"}}));
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.plot, "");
  const std::string line =
      " FATAL INPUT ERROR - input.dat, record 4: layerCount 81 is above the capacity of 80 soil rows\n";
  EXPECT_NE(run.console.find(line), std::string::npos) << run.console;
  ASSERT_GE(run.report.size(), line.size());
  EXPECT_EQ(run.report.substr(run.report.size() - line.size()), line);
}

}  // namespace
}  // namespace tavro::test
