// The water table of a case file: the soil rows split at it and submerged
// below it give the very report of the same rows split and submerged by
// hand; where it lies decides which rows are split; the weights it cannot
// take are refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ToolTestSupport.h"
#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

constexpr const char* kEnglishHead = R"([analysis]
title = "WATER TABLE"
units = "english"
analysis_depth = 80
{water}
[pile]
type = "steel_pipe"
outside_diameter = 24
inside_diameter = 23
elastic_modulus = 2.9e7
total_length = 60
stickup_length = 5
length_increment = 1

[methods]
capacity = ["fhwa", "api_rp2a"]
load_transfer = "fhwa"
lrfd_friction_factor = 1
lrfd_bearing_factor = 1
)";

// Sand to 25 ft over clay, total weights, the water table 15 ft down.
constexpr const char* kEnglishLayers = R"(
[[layer]]
top = 0
bottom = 25
soil = "sand"
unit_weight = 120
friction_angle = [30, 34]
spt_blow_count = [10, 14]

[[layer]]
top = 25
bottom = 80
soil = "clay"
unit_weight = [110, 120]
undrained_shear_strength = [1500, 2200]
)";

// The same split at 15 ft and submerged (62.4 pcf) by hand.
constexpr const char* kEnglishByHand = R"(
[[soil_row]]
depth = 0
soil = "sand"
unit_weight = 120
friction_angle = 30
spt_blow_count = 10

[[soil_row]]
depth = 15
soil = "sand"
unit_weight = 120
friction_angle = 32.4
spt_blow_count = 12.4

[[soil_row]]
depth = 15
soil = "sand"
unit_weight = 57.6
friction_angle = 32.4
spt_blow_count = 12.4

[[soil_row]]
depth = 25
soil = "sand"
unit_weight = 57.6
friction_angle = 34
spt_blow_count = 14

[[soil_row]]
depth = 25
soil = "clay"
unit_weight = 47.6
undrained_shear_strength = 1500

[[soil_row]]
depth = 80
soil = "clay"
unit_weight = 57.6
undrained_shear_strength = 2200
)";

// SI, the soil given row by row, the water table 4 m down between rows.
constexpr const char* kSiCase = R"([analysis]
title = "WATER TABLE SI"
units = "si"
analysis_depth = 30
{water}
[pile]
type = "steel_pipe"
outside_diameter = 610
inside_diameter = 580
elastic_modulus = 2.0e8
total_length = 20
length_increment = 0.5

[methods]
capacity = ["api_rp2a"]
load_transfer = "api_rp2a"
lrfd_friction_factor = 1
lrfd_bearing_factor = 1
{rows}
)";

constexpr const char* kSiRows = R"(
[[soil_row]]
depth = 0
soil = "sand"
unit_weight = 18
friction_angle = 30
spt_blow_count = 12

[[soil_row]]
depth = 10
soil = "sand"
unit_weight = 20
friction_angle = 35
spt_blow_count = 32

[[soil_row]]
depth = 30
soil = "sand"
unit_weight = 20
friction_angle = 36
spt_blow_count = 40
)";

constexpr const char* kSiByHand = R"(
[[soil_row]]
depth = 0
soil = "sand"
unit_weight = 18
friction_angle = 30
spt_blow_count = 12

[[soil_row]]
depth = 4
soil = "sand"
unit_weight = 18.8
friction_angle = 32
spt_blow_count = 20

[[soil_row]]
depth = 4
soil = "sand"
unit_weight = 8.99
friction_angle = 32
spt_blow_count = 20

[[soil_row]]
depth = 10
soil = "sand"
unit_weight = 10.19
friction_angle = 35
spt_blow_count = 32

[[soil_row]]
depth = 30
soil = "sand"
unit_weight = 10.19
friction_angle = 36
spt_blow_count = 40
)";

std::string Fill(std::string text, const std::string& name, const std::string& value) {
  const size_t at = text.find("{" + name + "}");
  if (at != std::string::npos) text.replace(at, name.size() + 2, value);
  return text;
}

std::string English(const std::string& water, const std::string& soil) {
  return Fill(kEnglishHead, "water", water) + soil;
}

casefile::Case Read(const std::string& text) { return casefile::ReadCase(text, "case.toml", {}); }

Results Analyse(const casefile::Case& read) {
  RunOptions options;
  options.when = test::FixedClock();
  options.inputFile = "case.toml";
  return Analyze(read.input, read.cpt, options);
}

TEST(WaterTable, GivesTheReportOfTheRowsSplitAndSubmergedByHand) {
  const std::pair<std::string, std::string> cases[] = {
      {English("water_table = 15", kEnglishLayers), English("", kEnglishByHand)},
      {Fill(Fill(kSiCase, "water", "water_table = 4"), "rows", kSiRows), Fill(Fill(kSiCase, "water", ""), "rows", kSiByHand)},
  };
  for (const auto& [withWater, byHand] : cases) {
    const casefile::Case split = Read(withWater);
    const casefile::Case hand = Read(byHand);
    EXPECT_TRUE(split.notes.empty());
    const Results a = Analyse(split);
    const Results b = Analyse(hand);
    ASSERT_EQ(a.status, RunStatus::kCompleted);
    EXPECT_EQ(ReportText(a), ReportText(b));
    EXPECT_EQ(PlotText(a), PlotText(b));
    EXPECT_EQ(FormatInputData(split.input), FormatInputData(hand.input));
    EXPECT_TRUE(split.input.waterTable.has_value());
    EXPECT_FALSE(hand.input.waterTable.has_value());
  }
}

// Where the water table lies: the depths and unit weights of the rows the
// analysis gets.
TEST(WaterTable, SplitsOnlyWhereSoilLiesOnBothSides) {
  using Rows = std::vector<std::pair<double, double>>;
  const std::pair<const char*, Rows> cases[] = {
      {"water_table = 25", {{0, 120}, {25, 120}, {25, 47.6}, {80, 57.6}}},  // on the boundary of two layers
      {"water_table = 0", {{0, 57.6}, {25, 57.6}, {25, 47.6}, {80, 57.6}}},  // at the ground
      {"water_table = 15", {{0, 120}, {15, 120}, {15, 57.6}, {25, 57.6}, {25, 47.6}, {80, 57.6}}},
      {"water_table = 100", {{0, 120}, {25, 120}, {25, 110}, {80, 120}}},  // below the analysis depth
  };
  for (const auto& [water, expected] : cases) {
    SCOPED_TRACE(water);
    const casefile::Case read = Read(English(water, kEnglishLayers));
    Rows rows;
    for (const SoilRow& row : read.input.soil) rows.emplace_back(row.depth, row.unitWeight);
    EXPECT_EQ(rows, expected);
  }
  // Below the deepest row its soil holds down to the analysis depth: a pair
  // of rows at the water table submerges the soil held below it.
  std::string shallow = English("water_table = 60", kEnglishLayers);
  shallow.replace(shallow.find("bottom = 80"), 11, "bottom = 50");
  const casefile::Case read = Read(shallow);
  Rows rows;
  for (const SoilRow& row : read.input.soil) rows.emplace_back(row.depth, row.unitWeight);
  EXPECT_EQ(rows, (Rows{{0, 120}, {25, 120}, {25, 110}, {50, 120}, {60, 120}, {60, 57.6}}));
}

TEST(WaterTable, RefusesWeightsThatAreNotTotalWeights) {
  const struct {
    std::string text;
    const char* key;
    const char* words;
  } cases[] = {
      {English("water_table = 15", std::string(kEnglishLayers).replace(std::string(kEnglishLayers).find("[110, 120]"), 10, "[55, 58]")),
       "layer[2].unit_weight", "55 pcf at 25 ft lies below the water table but is not above the unit weight of water, 62.4 pcf"},
      {English("water_table = 15", std::string(kEnglishLayers).replace(std::string(kEnglishLayers).find("spt_blow_count"), 0,
                                                                       "max_unit_friction = [0, 2000]\n")),
       "layer[1].max_unit_friction", "varies between no limit (0) and a limit across the water table"},
      {English("water_table = -1", kEnglishLayers), "analysis.water_table", "0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    try {
      Read(c.text);
      ADD_FAILURE() << "not refused";
    } catch (const casefile::CaseFileError& error) {
      EXPECT_EQ(error.problems().front().key, c.key) << error.problems().front().Line();
      EXPECT_NE(error.problems().front().text.find(c.words), std::string::npos) << error.problems().front().Line();
    }
  }
}

// A data file written from the case holds the split rows and says it has no
// place for the water table; a case file written from the model says where
// its effective rows came from and is not submerged twice.
TEST(WaterTable, ConvertedFilesHoldTheSplitRows) {
  const std::string text = English("water_table = 15", kEnglishLayers);
  test::TempDir dir;
  test::WriteFile(dir / "case.toml", text);
  const test::CommandResult convert = test::RunTavro(dir.path(), "convert case.toml -o case.dat");
  EXPECT_EQ(convert.exitCode, 0) << convert.output;
  EXPECT_NE(convert.output.find("analysis.water_table: the data file holds the soil rows split at 15 ft, with "
                                "effective unit weights below; it has no place for the water table itself"),
            std::string::npos)
      << convert.output;
  const AnalysisInput data = ReadInputData(test::ReadFile(dir / "case.dat"), "case.dat");
  const casefile::Case read = Read(text);
  EXPECT_EQ(FormatInputData(data), FormatInputData(read.input));

  const std::string written = casefile::FormatCase(read.input);
  EXPECT_NE(written.find("# The water table lies at 15 ft: the soil rows below are split there and hold\n"
                         "# effective unit weights, the total weights less 62.4 pcf"),
            std::string::npos)
      << written;
  EXPECT_EQ(FormatInputData(Read(written).input), FormatInputData(read.input));
}

}  // namespace
}  // namespace tavro
