// The tavro command writes the results files beside the report and the plot
// file, as the options ask.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ToolTestSupport.h"

namespace tavro::test {
namespace {

namespace fs = std::filesystem;

TEST(RunOutputs, TheReportAndPlotFileStayAsTheyWereBesideTheNewFiles) {
  TempDir dir;
  fs::copy(SourcePath("examples/si_pipe.dat"), dir / "si_pipe.dat");
  // Byte for byte, but for the time of the analysis in the report's heading.
  auto withoutTime = [](std::string report) {
    const size_t at = report.find("Date:");
    return at == std::string::npos ? report : report.erase(at, report.find('\n', at) - at);
  };
  ASSERT_EQ(RunTavro(dir.path(), "si_pipe.dat --outputs none").exitCode, 0);
  const std::string report = withoutTime(ReadFile(dir / "si_pipe.out"));
  const std::string plot = ReadFile(dir / "si_pipe.plt");
  for (const char* file : {"si_pipe.json", "si_pipe.html", "tables"}) EXPECT_FALSE(fs::exists(dir / file)) << file;

  ASSERT_EQ(RunTavro(dir.path(), "si_pipe.dat --csv tables").exitCode, 0);
  for (const char* file : {"si_pipe.json", "si_pipe.html", "tables/capacity.csv"}) {
    EXPECT_TRUE(fs::is_regular_file(dir / file)) << file;
  }
  EXPECT_TRUE(withoutTime(ReadFile(dir / "si_pipe.out")) == report);
  EXPECT_TRUE(ReadFile(dir / "si_pipe.plt") == plot);
}

TEST(RunOutputs, AResultsFileThatCannotBeWrittenIsNamedAndFailsTheRun) {
  TempDir dir;
  fs::copy(SourcePath("examples/english_pipe.dat"), dir / "pile.dat");
  WriteFile(dir / "blocker", "a file where a folder should be");
  const CommandResult run = RunTavro(dir.path(), "pile.dat --json blocker/pile.json");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_NE(run.output.find("tavro: cannot write " + (dir / "blocker" / "pile.json").string()), std::string::npos)
      << run.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "pile.out"));
  EXPECT_TRUE(fs::is_regular_file(dir / "pile.html"));  // the others are still written
}

TEST(RunOutputs, AFatalInputErrorWritesTheStatusAndTheMessageOnly) {
  TempDir dir;
  const CommandResult run = RunTavro(dir.path(), "missing.dat");
  EXPECT_EQ(run.exitCode, 3);
  const std::string json = ReadFile(dir / "missing.json");
  EXPECT_NE(json.find("\"status\": \"fatalInput\""), std::string::npos);
  EXPECT_EQ(json.find("\"methods\""), std::string::npos);
  EXPECT_NE(ReadFile(dir / "missing.html").find("The analysis failed: the input cannot be used."), std::string::npos);
}

// A case file gives the same results files; one with problems lists them
// and writes nothing, as before.
TEST(RunOutputs, ACaseFileWritesItsResultsFilesToo) {
  TempDir dir;
  fs::copy(SourcePath("examples/english_pipe.toml"), dir / "pile.toml");
  EXPECT_EQ(RunTavro(dir.path(), "pile.toml").exitCode, 0);
  EXPECT_NE(ReadFile(dir / "pile.json").find("\"status\": \"completed\""), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(dir / "pile.html"));

  WriteFile(dir / "bad.toml", "title = 3\n");
  EXPECT_EQ(RunTavro(dir.path(), "bad.toml").exitCode, 3);
  EXPECT_FALSE(fs::exists(dir / "bad.json"));
  EXPECT_FALSE(fs::exists(dir / "bad.html"));
}

}  // namespace
}  // namespace tavro::test
