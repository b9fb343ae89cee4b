// Case files that must be refused, each with the exact problem a user
// reads; misspellings answered with the nearest key; every problem of a file
// in one reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// A small valid case: a steel pipe in sand over clay.
const std::string kCase = R"(
[analysis]
title = "PIPE"
units = "english"
analysis_depth = 80

[pile]
type = "steel_pipe"
outside_diameter = 24
inside_diameter = 23
elastic_modulus = 2.9e7
total_length = 60
length_increment = 1

[methods]
capacity = ["fhwa", "api_rp2a"]
load_transfer = "fhwa"
lrfd_friction_factor = 1
lrfd_bearing_factor = 1

[[layer]]
top = 0
bottom = 25
soil = "sand"
unit_weight = 120
friction_angle = 32
spt_blow_count = [10, 12]

[[layer]]
top = 25
bottom = 80
soil = "clay"
unit_weight = 55
undrained_shear_strength = [1500, 2200]
)";

// The case with `from` replaced by `to` (once).
std::string With(const std::string& from, const std::string& to) {
  // A `from` that is not found records a failure but still returns the unchanged fixture, which
  // reads without problems and so also fails the caller's checks.
  std::string text = kCase;
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Returns each problem's full line in the order the reader reports them, or nothing when the text
// reads. Exceptions other than CaseFileError pass through.
std::vector<std::string> Problems(const std::string& text) {
  try {
    casefile::ReadCase(text, "case.toml", ".");
  } catch (const casefile::CaseFileError& error) {
    std::vector<std::string> lines;
    for (const casefile::Problem& problem : error.problems()) lines.push_back(problem.Line());
    return lines;
  }
  return {};
}

// Each layer gives two soil rows, its top and its bottom, with [top, bottom] lists split between
// them. Row 1 is the sand's bottom at 25 with a blow count of 12; rows 2 and 3 are the clay, soil
// code 2, with 2200 psf at the bottom.
TEST(CaseFileProblems, TheFixtureReadsAsTwoLayersOfTwoRows) {
  const casefile::Case read = casefile::ReadCase(kCase, "case.toml", ".");
  ASSERT_EQ(read.input.soil.size(), 4u);
  EXPECT_EQ(read.input.soil[1].depth, 25);
  EXPECT_EQ(read.input.soil[1].blowCount, 12);
  EXPECT_EQ(read.input.soil[2].soilType, 2);
  EXPECT_EQ(read.input.soil[3].shearStrength, 2200);
  // methods.lrfd_bearing_factor reaches every row, including the last clay row, which gives no
  // factor of its own.
  EXPECT_EQ(read.input.soil[3].lrfdBearingFactor, 1);
  EXPECT_EQ(read.input.loadTransferMethod, 1);
  EXPECT_EQ(read.input.methodSelected[3], 1);
  // A valid case that imports no CPT file produces no notes.
  EXPECT_TRUE(read.notes.empty());
}

TEST(CaseFileProblems, EachBrokenCaseGivesItsMessage) {
  struct Broken {
    std::string text;
    std::string problem;
  };
  // kCase begins with a newline, so [analysis] is on row 2 of the file. Value faults point at the
  // value's column, such as outside_diameter's 24 at column 20 after the 19 characters of
  // "outside_diameter = ". A missing key points at column 1 of its table's header, an unknown key
  // at its own first column, and an unknown table at the first character of its name.
  const std::vector<Broken> cases = {
      {With("outside_diameter = 24", "outside_diameter = \"24\""),
       "case.toml:9:20: pile.outside_diameter: expected a number, 0 or more (in); got the text \"24\""},
      {With("inside_diameter = 23", "inside_diameter = -23"),
       "case.toml:10:19: pile.inside_diameter: -23 in is outside the allowed range; expected a number, 0 or more (in)"},
      {With("total_length = 60", "total_length = 1e300"),
       "case.toml:12:16: pile.total_length: 1e+300 is beyond the magnitudes the engine computes with (0, or 1e-15 to "
       "1e15); expected a number, above 0 (ft)"},
      {With("total_length = 60", "total_length = nan"),
       "case.toml:12:16: pile.total_length: expected a number, above 0 (ft); got the number nan"},
      {With("type = \"steel_pipe\"", "type = 1"),
       "case.toml:8:8: pile.type: expected one of \"steel_pipe\", \"timber\", \"precast_concrete\", "
       "\"raymond_step_taper\", \"raymond_uniform_taper\", \"h_pile\" or \"monotube_taper\"; got the integer 1"},
      {With("title = \"PIPE\"", "title = \"" + std::string(73, 'T') + "\""),
       "case.toml:3:9: analysis.title: expected at most 72 characters, which the input data file keeps; got 73"},
      {With("length_increment = 1\n", ""),
       "case.toml:7:1: pile.length_increment: missing (length of the pile segments of the computation); expected a "
       "number, above 0 (ft)"},
      {With("units = \"english\"", "units = \"metric\""),
       "case.toml:4:9: analysis.units: unknown name \"metric\" (expected one of \"english\" or \"si\")"},
      {With("undrained_shear_strength = [1500, 2200]", "undrained_shear_strength = [1500, 2200, 2500]"),
       "case.toml:34:28: layer[2].undrained_shear_strength: expected one number, or two ([top, bottom]); got a list of "
       "3"},
      {With("undrained_shear_strength = [1500, 2200]\n", ""),
       "case.toml:29:1: layer[2].undrained_shear_strength: missing; a clay layer needs it (undrained shear strength; "
       "0 lets the engine take cone_resistance / 15); expected a number, 0 or more (psf)"},
      {With("friction_angle = 32", "friction_angle = 90"),
       "case.toml:26:18: layer[1].friction_angle: 90 degree is outside the allowed range; expected a number, from 0 "
       "to below 90 (degree)"},
      {With("soil = \"clay\"", "soil = \"clay\"\nremolded = 700"),
       "case.toml:33:1: layer[2].remolded: unknown key; did you mean `remolded_shear_strength`?"},
      {With("soil = \"sand\"", "soil = \"sand\"\nyield_stress_ratio = 1.5"),
       "case.toml:25:22: layer[1].yield_stress_ratio: a value of clay, silt and other soil codes, not of sand; for "
       "sand give spt_blow_count"},
      {With("top = 25", "top = 20"),
       "case.toml:30:7: layer[2].top: 20 ft overlaps the layer above, which ends at 25 ft; each layer starts where the "
       "one above ends (for rows that do not, use [[soil_row]] entries)"},
      {With("bottom = 25", "bottom = 0"),
       "case.toml:23:10: layer[1].bottom: 0 ft is not below the top of the layer, 0 ft; a layer has a thickness (keep "
       "equal depths as [[soil_row]] entries)"},
      {With("[pile]", "[piles]"),
       "case.toml:7:2: piles: unknown table; did you mean `pile`?"},
      {With("[analysis]", "outside_diameter = 24\n[analysis]"),
       "case.toml:2:1: outside_diameter: a key of [pile]; put it in that table"},
      {With("lrfd_friction_factor = 1\n", ""),
       "case.toml:20:1: layer[1].lrfd_friction_factor: missing; give it here, or once for every layer as "
       "methods.lrfd_friction_factor (LRFD factor on unit side friction); expected a number, 0 or more"},
      {With("title = \"PIPE\"", "title = \"PIPE"),
       "case.toml:3:14: not a valid TOML file: Error while parsing string: unescaped control characters other than "
       "TAB (U+0009) are explicitly prohibited"},
      // The engine's own refusal, pointed at the key.
      {With("inside_diameter = 23", "inside_diameter = 24"),
       "case.toml:10:19: pile.inside_diameter: insideDiameter 24 is not below outsideDiameter 24"},
  };
  // Only the first problem of each text is compared; any later problems are not checked.
  for (const Broken& broken : cases) {
    const std::vector<std::string> problems = Problems(broken.text);
    ASSERT_FALSE(problems.empty()) << broken.problem;
    EXPECT_EQ(problems.front(), broken.problem);
  }
}

// Four faults in four tables. All of them are reported in the order they appear in the file, none
// hiding the others.
TEST(CaseFileProblems, EveryProblemOfAFileIsReportedInOneReading) {
  std::string text = With("outside_diameter = 24", "outside_diametr = 24");
  // Replacing 10 characters removes the quoted name but keeps the closing bracket, so the list
  // stays valid TOML with a misspelt name in it.
  text.replace(text.find("\"api_rp2a\"]"), 10, "\"apirp2a\"");
  // find takes the first "unit_weight = 55". The sand layer has 120, so this changes the clay's.
  text.replace(text.find("unit_weight = 55"), 16, "unit_weight = -55");
  // 24 is the length of the key, so only the name is misspelt and the value stays.
  text.replace(text.find("undrained_shear_strength"), 24, "undrained_shear_strenght");
  const std::vector<std::string> problems = Problems(text);
  const std::vector<std::string> expected = {
      "case.toml:9:1: pile.outside_diametr: unknown key; did you mean `outside_diameter`?",
      "case.toml:16:21: methods.capacity[2]: unknown name \"apirp2a\"; did you mean \"api_rp2a\"? (expected one of "
      "\"fhwa\", \"usace\", \"revised_lambda\", \"api_rp2a\", \"user\", \"ngi\", \"icp_mtd\", \"fugro\" or \"uwa\")",
      "case.toml:33:15: layer[2].unit_weight: -55 pcf is outside the allowed range; expected a number, above 0 (pcf)",
      "case.toml:34:1: layer[2].undrained_shear_strenght: unknown key; did you mean `undrained_shear_strength`?",
  };
  // Comparing whole vectors checks the number of problems and their order as well as their words.
  EXPECT_EQ(problems, expected);
}

// "frequency" is too far from any key of [output] for a suggestion, so the message lists that
// table's keys. The appended lines start after kCase's final empty row, which puts frequency on
// row 37.
TEST(CaseFileProblems, AMisspellingFarFromEveryKeyListsTheKeys) {
  const std::vector<std::string> problems = Problems(kCase + "\n[output]\nfrequency = 2\n");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front(), "case.toml:37:1: output.frequency: unknown key; the keys here are interval");
}

}  // namespace
}  // namespace tavro
