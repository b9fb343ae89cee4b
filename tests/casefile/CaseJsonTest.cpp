// A case held as JSON reads to the same input as its case file, and is
// refused with the same problems, named by key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "casefile/CaseFile.h"
#include "casefile/CaseJson.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

using Json = nlohmann::ordered_json;

std::string ExampleText(const char* name) {
  // The examples are read from the source tree through TAVRO_SOURCE_DIR.
  std::ifstream file(std::filesystem::path(TAVRO_SOURCE_DIR) / "examples" / name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> ProblemsOf(const Json& json) {
  try {
    // The examples directory is the base for any file that a case names.
    casefile::ReadCaseJson(json, "case.json", std::filesystem::path(TAVRO_SOURCE_DIR) / "examples");
  } catch (const casefile::CaseFileError& error) {
    std::vector<std::string> lines;
    for (const casefile::Problem& problem : error.problems()) lines.push_back(problem.Line());
    return lines;
  }
  return {};
}

// Each example goes two ways: TOML to JSON to case, and JSON back to TOML to case. Both must give
// the same data-file text as reading the TOML directly. The profile is compared only for the JSON
// read.
TEST(CaseJson, EveryExampleReadsAsItsCaseFileThroughJsonAndBackToToml) {
  const std::filesystem::path examples = std::filesystem::path(TAVRO_SOURCE_DIR) / "examples";
  for (const char* name : {"english_pipe.toml", "si_pipe.toml", "hpile_fhwa_english.toml", "offshore_pipe_si.toml"}) {
    SCOPED_TRACE(name);
    const std::string text = ExampleText(name);
    const casefile::Case fromFile = casefile::ReadCase(text, name, examples);
    const Json json = casefile::CaseJsonOf(text, name);
    const casefile::Case fromJson = casefile::ReadCaseJson(json, name, examples);
    EXPECT_EQ(FormatInputData(fromJson.input), FormatInputData(fromFile.input));
    EXPECT_EQ(FormatCptProfile(fromJson.cpt), FormatCptProfile(fromFile.cpt));
    const casefile::Case fromToml = casefile::ReadCase(casefile::CaseTomlOf(json, name), name, examples);
    EXPECT_EQ(FormatInputData(fromToml.input), FormatInputData(fromFile.input));
  }
}

TEST(CaseJson, AnEditedValueIsRefusedByItsKeyWithTheFilesWords) {
  const std::string text = ExampleText("english_pipe.toml");
  Json json = casefile::CaseJsonOf(text, "case.json");
  // JSON arrays count from 0, so ["layer"][1] is what messages call layer[2].
  json["pile"]["outside_diameter"] = -24;
  json["layer"][1]["unit_weight"] = "heavy";
  const std::vector<std::string> problems = ProblemsOf(json);
  ASSERT_EQ(problems.size(), 2u);
  // rfind(prefix, 0) == 0 tests that the line starts with the prefix. A JSON problem has no row
  // and column after the file name.
  EXPECT_EQ(problems[0].rfind("case.json: pile.outside_diameter: ", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("case.json: layer[2].unit_weight: ", 0), 0u) << problems[1];

  // The same words as the case file gives for the same mistake, less the place.
  std::string edited = text;
  const size_t at = edited.find("outside_diameter = ");
  // Replaces from the key to the end of its row, whatever value and comment the example gives
  // there.
  edited.replace(at, edited.find('\n', at) - at, "outside_diameter = -24");
  try {
    casefile::ReadCase(edited, "case.json", ".");
    ADD_FAILURE() << "not refused";
  } catch (const casefile::CaseFileError& error) {
    const std::string line = error.problems().front().Line();
    // Both lines are cut at the key, dropping the place prefix, which has row and column only in
    // the TOML read.
    EXPECT_EQ(line.substr(line.find(" pile.outside_diameter")), problems[0].substr(problems[0].find(" pile.")));
  }
}

TEST(CaseJson, ValuesTomlCannotHoldAreNamed) {
  Json json = casefile::CaseJsonOf(ExampleText("english_pipe.toml"), "case.json");
  json["pile"]["total_length"] = nullptr;
  // The largest unsigned 64-bit value exceeds the signed 64-bit integers that TOML holds.
  json["layer"][0]["top"] = Json::number_unsigned_t{18446744073709551615u};
  const std::vector<std::string> problems = ProblemsOf(json);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "case.json: pile.total_length: has no value");
  EXPECT_EQ(problems[1], "case.json: layer[1].top: a whole number beyond what a case file can hold");
  // A JSON document that is not an object is refused as a whole, with one problem.
  EXPECT_EQ(ProblemsOf(Json::array()), std::vector<std::string>{"case.json: a case is an object of tables, not array"});
}

}  // namespace
}  // namespace tavro
