// Each example's case file describes the same analysis as its data file.
#include <gtest/gtest.h>

#include <filesystem>

#include "ToolTestSupport.h"
#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// Every .toml in the examples folder is checked against the .dat of the same stem: read without
// notes, its input must format to the same text as the data file's, and that text must run with
// status 0.
TEST(Examples, EachCaseFileGivesTheDataFileBesideIt) {
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::SourcePath("examples"))) {
    if (entry.path().extension() != ".toml") continue;
    SCOPED_TRACE(entry.path().string());
    std::filesystem::path data = entry.path();
    data.replace_extension(".dat");
    ASSERT_TRUE(std::filesystem::exists(data));
    const casefile::Case read = casefile::ReadCaseFile(entry.path());
    EXPECT_TRUE(read.notes.empty());
    EXPECT_EQ(FormatInputData(read.input), FormatInputData(ReadInputData(test::ReadFile(data), data.string())));
    const test::RunResult run = test::RunInputText(FormatInputData(read.input));
    EXPECT_EQ(run.status, 0) << run.console;
    ++examples;
  }
  // Keeps a folder with too few case files from passing with nothing checked.
  EXPECT_GE(examples, 4);
}

}  // namespace
}  // namespace tavro
