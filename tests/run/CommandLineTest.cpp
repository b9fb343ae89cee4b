// The tavro command: a thin host over the shared library.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"

namespace tavro {
namespace {

using test::CommandResult;
using test::ReadFile;
using test::RunTavro;
using test::TempDir;
using test::WriteFile;

// Help exits 0 and names the INPUT form with its options, the names.dat form, and the meaning of
// exit status 3.
TEST(CommandLine, HelpExplainsBothFormsAndTheExitStatuses) {
  TempDir dir;
  const CommandResult help = RunTavro(dir.path(), "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("tavro INPUT [--report FILE] [--plot FILE] [--cpt FILE]"), std::string::npos);
  EXPECT_NE(help.output.find("names.dat"), std::string::npos);
  EXPECT_NE(help.output.find("3   fatal input error"), std::string::npos);
}

TEST(CommandLine, WrongUseGivesAUsageMessage) {
  TempDir dir;
  // The cases are an unknown option, two inputs, --report without a file and --plot without an
  // input. Each exits 64 and prints the usage text.
  for (const char* arguments : {"--bogus", "a.dat b.dat", "--report", "--plot out.plt"}) {
    const CommandResult result = RunTavro(dir.path(), arguments);
    EXPECT_EQ(result.exitCode, 64) << arguments;
    EXPECT_NE(result.output.find("Usage:"), std::string::npos) << arguments;
  }
}

// With no arguments the command looks for names.dat in the working folder. The empty scratch
// folder has none, so the run ends with status 3.
TEST(CommandLine, WithoutArgumentsItRunsLikeTheHost) {
  TempDir dir;
  const CommandResult missing = RunTavro(dir.path(), "");
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_NE(missing.output.find(" FATAL INPUT ERROR - names.dat: not found in "), std::string::npos);
}

TEST(CommandLine, InputModeWritesReportAndPlotBesideTheInput) {
  TempDir dir;
  std::filesystem::create_directory(dir / "job");
  WriteFile(dir / "job/case.dat", ReadFile(test::SourcePath("examples/english_pipe.dat")));
  const CommandResult run = RunTavro(dir.path(), "job/case.dat");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string report = ReadFile(dir / "job/case.out");
  // The report records the input's folder with a trailing slash and the input's bare file name.
  EXPECT_NE(report.find("Path to file locations      : " + (dir / "job").string() + "/"), std::string::npos);
  EXPECT_NE(report.find("Name of input data file     : case.dat"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "job/case.plt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "names.dat")) << "the command leaves no names.dat behind";

  // The named report and plot paths resolve against the working folder, not beside the input.
  const CommandResult named = RunTavro(dir.path(), "job/case.dat --report r.txt --plot p.txt");
  EXPECT_EQ(named.exitCode, 0) << named.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "r.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "p.txt"));

  // A missing input file ends with status 3 and a message naming the problem.
  const CommandResult missing = RunTavro(dir.path(), "nothing.dat");
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_NE(missing.output.find("input data file not found"), std::string::npos);
}

}  // namespace
}  // namespace tavro
