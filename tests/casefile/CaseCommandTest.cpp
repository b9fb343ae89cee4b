// The tavro command with case files: `tavro convert` both ways, and running
// a case file; a case file with problems lists them all and writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ToolTestSupport.h"

namespace tavro {
namespace {

using test::CommandResult;
using test::ReadFile;
using test::RunTavro;
using test::SourcePath;
using test::TempDir;
using test::WriteFile;

// The report without the lines that name the time of the run and the input
// file's directory and name.
std::string WithoutRunLines(const std::string& report) {
  // Each kept line is appended with "\n", so the result ends in a newline even when the report's
  // last line had none.
  std::string kept;
  for (const std::string& line : test::SplitLines(report)) {
    // A line counts as the run's time only when it holds both "Date:" and "Time:"; a line with
    // just one of them is kept.
    const bool date = line.find("Date:") != std::string::npos && line.find("Time:") != std::string::npos;
    if (!date && line.find("Path to file locations") == std::string::npos &&
        line.find("Name of input data file") == std::string::npos) {
      kept += line + "\n";
    }
  }
  return kept;
}

// The converted data file goes into back/ so it can keep the name pile.dat, and its pile.out and
// pile.plt do not overwrite the outputs of the original.
TEST(CaseCommand, ConvertsADataFileToACaseFileAndBack) {
  TempDir dir;
  std::filesystem::create_directory(dir / "back");
  WriteFile(dir / "pile.dat", ReadFile(SourcePath("examples/english_pipe.dat")));
  const CommandResult toCase = RunTavro(dir.path(), "convert pile.dat -o pile.toml");
  EXPECT_EQ(toCase.exitCode, 0) << toCase.output;
  // The case file gives each value with its unit as a trailing comment, padded so the comments
  // line up; the search expects that exact spacing.
  EXPECT_NE(ReadFile(dir / "pile.toml").find("outside_diameter = 24                   # in"), std::string::npos);
  const CommandResult toData = RunTavro(dir.path(), "convert pile.toml -o back/pile.dat");
  EXPECT_EQ(toData.exitCode, 0) << toData.output;

  // The original, the data file converted back and the case file itself
  // give the same report and plot file.
  ASSERT_EQ(RunTavro(dir.path(), "pile.dat").exitCode, 0);
  // The lines naming the date, time, directory and input file differ between runs, so the reports
  // are compared without them. The plot files are compared whole.
  const std::string report = WithoutRunLines(ReadFile(dir / "pile.out"));
  const std::string plot = ReadFile(dir / "pile.plt");
  ASSERT_EQ(RunTavro(dir / "back", "pile.dat").exitCode, 0);
  EXPECT_EQ(WithoutRunLines(ReadFile(dir / "back/pile.out")), report);
  EXPECT_EQ(ReadFile(dir / "back/pile.plt"), plot);
  // Removed so the check below reads the report that the case-file run writes, not the one left by
  // the data-file run.
  std::filesystem::remove(dir / "pile.out");
  // Run on pile.toml, the command writes pile.out and pile.plt under the case file's base name,
  // the same names the data-file run used.
  const CommandResult fromCase = RunTavro(dir.path(), "pile.toml");
  ASSERT_EQ(fromCase.exitCode, 0) << fromCase.output;
  EXPECT_EQ(WithoutRunLines(ReadFile(dir / "pile.out")), report);
  EXPECT_EQ(ReadFile(dir / "pile.plt"), plot);
}

// Two faults go into one file: a misspelt key in [pile], and a negative second value in the second
// layer's unit_weight list.
TEST(CaseCommand, ACaseFileWithProblemsListsThemAllAndWritesNothing) {
  TempDir dir;
  std::string text = ReadFile(SourcePath("examples/english_pipe.toml"));
  // 16 is the length of "outside_diameter", so only the key's name is replaced and its value
  // stays.
  text.replace(text.find("outside_diameter"), 16, "outside_diametr");
  // 28 is the length of "unit_weight = [117.4, 120.4]" (11 + 3 + 14), so the whole entry is
  // replaced.
  text.replace(text.find("unit_weight = [117.4, 120.4]"), 28, "unit_weight = [117.4, -120.4]");
  WriteFile(dir / "pile.toml", text);

  const CommandResult run = RunTavro(dir.path(), "pile.toml");
  // Exit code 3 marks input that is refused for its content. Exit code 64 is checked separately
  // for a command that names no direction.
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.output.find("pile.toml:"), std::string::npos);
  // Messages count layers and list elements from 1: layer[2] is the second [[layer]], and
  // unit_weight[2] is the bottom value.
  EXPECT_NE(run.output.find("pile.outside_diametr: unknown key; did you mean `outside_diameter`?"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("layer[2].unit_weight[2]: -120.4 pcf is outside the allowed range"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("2 problems; nothing written"), std::string::npos) << run.output;
  // Neither output exists afterwards, so no partial report or plot is written when the case file
  // has problems.
  EXPECT_FALSE(std::filesystem::exists(dir / "pile.out"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pile.plt"));

  // Conversion applies the same checks as a run: the same exit code, and no data file written.
  const CommandResult convert = RunTavro(dir.path(), "convert pile.toml -o pile.dat");
  EXPECT_EQ(convert.exitCode, 3);
  EXPECT_FALSE(std::filesystem::exists(dir / "pile.dat"));
}

TEST(CaseCommand, ConvertRefusesWhatItCannotDo) {
  TempDir dir;
  // A data file that cannot be read must not leave a half-written case file behind.
  WriteFile(dir / "broken.dat", "TITLE\nD\nJ\n1 1 x 0\n");
  const CommandResult broken = RunTavro(dir.path(), "convert broken.dat -o broken.toml");
  EXPECT_EQ(broken.exitCode, 3);
  EXPECT_FALSE(std::filesystem::exists(dir / "broken.toml"));

  // An output named .txt is neither a case file nor a data file, so no direction can be chosen.
  // That is a usage error (64), not a problem with the input (3).
  const CommandResult direction = RunTavro(dir.path(), "convert broken.dat -o broken.txt");
  EXPECT_EQ(direction.exitCode, 64);
  EXPECT_NE(direction.output.find("name no direction"), std::string::npos);

  // A code the case file has no name for.
  std::string data = ReadFile(SourcePath("examples/english_pipe.dat"));
  // The three-line pattern only finds the right place; just its first 6 characters, "0 0 0\n", are
  // replaced, so the two lines that follow stay as they were.
  data.replace(data.find("0 0 0\n0 0\n0 0\n"), 6, "0 7 0\n");
  WriteFile(dir / "plug.dat", data);
  const CommandResult plug = RunTavro(dir.path(), "convert plug.dat -o plug.toml");
  EXPECT_EQ(plug.exitCode, 3);
  // The refusal names both the case-file key the code would go to and the data-file record that
  // holds it.
  EXPECT_NE(plug.output.find("pile.plug: record 13.2 holds the code 7, which has no name in the case file"),
            std::string::npos)
      << plug.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "plug.toml"));
}

TEST(CaseCommand, AnInlineCptProfileRunsAndConvertsBesideTheDataFile) {
  TempDir dir;
  std::string text = ReadFile(SourcePath("examples/english_pipe.toml"));
  // Appended at the end, the lines form the file's last table. The two lists are of equal length,
  // one resistance per depth.
  text += "\n[cpt]\ndepth = [0, 20, 40, 80]\ncone_resistance = [20000, 60000, 40000, 300000]\n";
  WriteFile(dir / "pile.toml", text);
  const CommandResult convert = RunTavro(dir.path(), "convert pile.toml -o pile.dat");
  EXPECT_EQ(convert.exitCode, 0) << convert.output;
  // The profile is written to a file beside the data file, named after it: a header line, then one
  // depth and cone resistance per line in the order of the lists.
  EXPECT_EQ(ReadFile(dir / "pile.cpt"), "1 4\n0 20000\n20 60000\n40 40000\n80 300000\n");
  const CommandResult run = RunTavro(dir.path(), "pile.toml");
  // The same case file with its inline [cpt] also runs to completion.
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
}  // namespace tavro
