// The sequence of one call: guards, names.dat, the console fallback, the
// report header, fatal errors and repeated calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestSupport.h"
#include "engine/EngineState.h"
#include "engine/Errors.h"
#include "run/ControlFile.h"
#include "output/ReportHeader.h"
#include "run/RunSequence.h"
#include "tavro/tavro.h"

namespace tavro {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::SplitLines;
using test::TempDir;
using test::WriteFile;

// A run in a scratch directory holding names.dat and whatever files a case
// adds.
class RunFixture : public ::testing::Test {
 protected:
  // The constructor body runs after every member is built. `s` is declared after `state`, so it is
  // bound to a live EngineState by the time the clock, console streams and scratch directory are
  // wired into it.
  RunFixture() {
    s.env.clock = &FixedClock;
    s.env.consoleOut = &console;
    s.env.consoleIn = &consoleInput;
    s.env.workingDirectory = dir.path();
  }
  // Every Run in one test reuses the same EngineState. This is how the later calls see values kept
  // from the calls before them.
  int Run() { return RunAnalysis(s); }
  std::string Report() { return ReadFile(dir / "input.out"); }

  TempDir dir;
  std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
  std::ostringstream console;
  std::istringstream consoleInput;
  EngineState& s = *state;
};

// A complete input data file that passes every check.
std::string ExampleInput() { return ReadFile(test::SourcePath("examples/english_pipe.dat")); }

// The lines are, in order: version, two identification lines, number 17, the input, report and
// plot names, and an empty CPT name.
constexpr const char* kNames = "1.0\nHOST LINE 1\nHOST LINE 2\n17\ninput.dat\ninput.out\ninput.plt\n\n";

TEST_F(RunFixture, CompleteControlFileFillsTheFileSetAndWritesTheHeader) {
  WriteFile(dir / "names.dat", kNames);
  WriteFile(dir / "input.dat", ExampleInput());
  EXPECT_EQ(Run(), kStatusNormal);
  // The version is padded with blanks to 12 characters.
  EXPECT_EQ(s.control.versionText, "1.0         ");
  EXPECT_EQ(s.control.identification1, "HOST LINE 1");
  EXPECT_EQ(s.control.identificationNumber, 17);
  EXPECT_EQ(s.control.inputFileName, "input.dat");
  EXPECT_EQ(s.control.reportFileName, "input.out");
  EXPECT_EQ(s.control.plotFileName, "input.plt");
  EXPECT_EQ(s.control.cptFileName, "");
  EXPECT_EQ(console.str().find("ENTER"), std::string::npos) << "no prompt for a complete names.dat";
  // rfind(x, 0) == 0 is true only when the text starts with x.
  EXPECT_EQ(console.str().rfind(BannerLines(s.control).front(), 0), 0u) << "the console starts with the banner";

  std::string report = Report();
  const std::string directory = dir.path().string() + "/";
  // Only the first occurrence of the scratch directory is replaced with "@WORKDIR@/", so the
  // header can be compared with the golden file.
  report.replace(report.find(directory), directory.size(), "@WORKDIR@/");
  const auto lines = SplitLines(report);
  const auto golden = SplitLines(ReadFile(test::SourcePath("tests/golden/run/header.txt")));
  ASSERT_GE(lines.size(), golden.size());
  // Only the golden header lines are compared. The rest of the report may follow them.
  for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(lines[i], golden[i]) << "report line " << i + 1;
  EXPECT_TRUE(std::filesystem::exists(dir / "input.plt"));
}

TEST_F(RunFixture, WindowsControlFileReadsAsUnix) {
  // CR LF line ends, trailing blanks on the names, no final line end, a Ctrl-Z.
  WriteFile(dir / "names.dat",
            "1.0\r\nA\r\nB\r\n 17 \r\ninput.dat   \r\ninput.out\r\ninput.plt\r\nprofile.cpt\x1a");
  WriteFile(dir / "input.dat", ExampleInput());
  EXPECT_EQ(Run(), kStatusNormal);
  EXPECT_EQ(s.control.inputFileName, "input.dat");
  EXPECT_EQ(s.control.cptFileName, "profile.cpt");
  // A named but missing CPT file does not stop the run.
  EXPECT_FALSE(std::filesystem::exists(dir / "profile.cpt")) << "a missing CPT file is not created";
}

TEST_F(RunFixture, FatalControlFileErrorsNameTheFileAndTheLine) {
  struct Case {
    bool present;
    std::string names;
    const char* message;
  };
  // The NUL case is built with an explicit length of 8, because the const char* constructor would
  // stop at the '\0'.
  const Case cases[] = {
      {false, "", " FATAL INPUT ERROR - names.dat: not found in "},
      {true, "1.0\nA\nB\n", " FATAL INPUT ERROR - names.dat, line 4: the file ends before the identification number"},
      {true, "1.0\nA\nB\n\ninput.dat\n", " FATAL INPUT ERROR - names.dat, line 4: no identification number"},
      {true, "1.0\nA\nB\n1.5\ninput.dat\n",
       " FATAL INPUT ERROR - names.dat, line 4: '1.5' is not a valid integer for the identification number"},
      {true, std::string("1.0\nA\n\0\n", 8), " FATAL INPUT ERROR - names.dat: not a text file"},
  };
  for (const Case& c : cases) {
    // All cases share one fixture. Removing the file first makes the not-found case see no
    // names.dat at all.
    std::filesystem::remove(dir / "names.dat");
    if (c.present) WriteFile(dir / "names.dat", c.names);
    // The console is cleared so that each check sees only this run's output.
    console.str("");
    EXPECT_EQ(Run(), kStatusFatalInput) << c.message;
    EXPECT_NE(console.str().find(c.message), std::string::npos) << console.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "input.out")) << "no report is opened before names.dat is read";
  }
}

TEST_F(RunFixture, ShortControlFileAsksForTheNamesOnTheConsole) {
  // Identification number 0 with two names: all three names are asked for on the console, and the
  // names in the file are discarded.
  WriteFile(dir / "names.dat", "1.0\nA\nB\n0\nignored.dat\nignored.out\n");
  WriteFile(dir / "input.dat", ExampleInput());
  // The answers are trimmed of trailing blanks and the CR, so "input.out  \r" reads as input.out.
  consoleInput.str("input.dat\ninput.out  \r\ninput.plt\n");
  EXPECT_EQ(Run(), kStatusNormal);
  EXPECT_EQ(s.control.inputFileName, "input.dat");
  EXPECT_EQ(s.control.reportFileName, "input.out");
  EXPECT_EQ(s.control.plotFileName, "input.plt");
  EXPECT_EQ(s.control.cptFileName, "") << "the CPT name is kept from the previous call: none at the first";
  const std::string expectedPrompts =
      "\n\n       ENTER A FILE NAME FOR YOUR INPUT FILE.\n ENTER >\n"
      "\n\n       ENTER A FILE NAME FOR YOUR OUTPUT FILE.\n ENTER >\n"
      "\n\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\n ENTER >\n";
  EXPECT_EQ(console.str().rfind(expectedPrompts, 0), 0u) << "the prompts come before the banner";
  EXPECT_TRUE(std::filesystem::exists(dir / "input.out"));

  // A second call that falls back keeps the CPT name of the call before.
  WriteFile(dir / "names.dat", kNames);
  std::string names(kNames);
  // Replaces the final "\n\n" with "\nprofile.cpt\n", so the CPT name line becomes profile.cpt.
  names.replace(names.rfind("\n\n"), 2, "\nprofile.cpt\n");
  WriteFile(dir / "names.dat", names);
  EXPECT_EQ(Run(), kStatusNormal);
  WriteFile(dir / "names.dat", "1.0\nA\nB\n0\n");
  // clear() resets any stream flags left by earlier reads, since str() alone does not reset them.
  consoleInput.clear();
  consoleInput.str("input.dat\ninput.out\ninput.plt\n");
  EXPECT_EQ(Run(), kStatusNormal);
  EXPECT_EQ(s.control.cptFileName, "profile.cpt");
}

TEST_F(RunFixture, ConsoleWithoutAnswersIsAFatalInputError) {
  // Only one console answer is given for the three names asked for.
  WriteFile(dir / "names.dat", "1.0\nA\nB\n0\n");
  consoleInput.str("input.dat\n");
  EXPECT_EQ(Run(), kStatusFatalInput);
  EXPECT_NE(console.str().find("FATAL INPUT ERROR - names.dat: the file names end before line 8"), std::string::npos);
}

TEST_F(RunFixture, MissingInputDataFileIsFatalAndNotCreated) {
  WriteFile(dir / "names.dat", kNames);
  EXPECT_EQ(Run(), kStatusFatalInput);
  EXPECT_FALSE(std::filesystem::exists(dir / "input.dat"));
  const std::string line = " FATAL INPUT ERROR - input.dat: input data file not found";
  EXPECT_NE(console.str().find(line), std::string::npos);
  // The report has already been opened when the missing input is found, so the fatal line is
  // written there as well.
  const auto lines = SplitLines(Report());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), line) << "the report ends with the same line";
  EXPECT_FALSE(std::filesystem::exists(dir / "input.plt")) << "the plot file is not opened before the input";

  // The next call in the same process runs normally.
  WriteFile(dir / "input.dat", ExampleInput());
  console.str("");
  // A fatal input error in one call must not stop the next call that uses the same state.
  EXPECT_EQ(Run(), kStatusNormal);
  EXPECT_EQ(console.str().find("FATAL"), std::string::npos);
}

TEST_F(RunFixture, OutputThatCannotBeWrittenIsAnOutputFailure) {
  WriteFile(dir / "input.dat", ExampleInput());
  std::filesystem::create_directory(dir / "a_directory");
  // Three reports that cannot be written: a missing parent directory, a device whose writes fail
  // for lack of space, and a directory.
  const char* const reports[] = {"missing/dir/input.out", "/dev/full", "a_directory"};
  for (const char* report : reports) {
    WriteFile(dir / "names.dat", std::string("1.0\nA\nB\n0\ninput.dat\n") + report + "\ninput.plt\n\n");
    console.str("");
    EXPECT_EQ(Run(), kStatusOutputFailure) << report;
    EXPECT_NE(console.str().find(" OUTPUT FILE ERROR - "), std::string::npos) << console.str();
  }
}

TEST(ReportHeader, FileNamesAreSplitIntoDirectoryBaseAndExtension) {
  const SplitFileName split = SplitPath("/data/piles/job.input");
  EXPECT_EQ(split.drive, "");
  EXPECT_EQ(split.directory, "/data/piles/");
  EXPECT_EQ(split.base, "job");
  // The extension keeps five characters, including the period: ".input" becomes ".inpu".
  EXPECT_EQ(split.extension, ".inpu") << "a long extension is cut to five characters with its period";
  EXPECT_EQ(SplitPath("/data/piles/job").extension, "");
  // A period in a directory name is not taken as the start of the extension.
  EXPECT_EQ(SplitPath("/data/a.b/job.dat").base, "job");
  EXPECT_EQ(SplitPath("/data/a.b/job.dat").directory, "/data/a.b/");
}

TEST(ReportHeader, RelativeNamesResolveAgainstTheWorkingDirectory) {
  test::TestEngine engine;
  engine.s().env.workingDirectory = "/work/run";
  RunRecord r;
  // The relative name is joined to the working directory and normalised, so "sub/../case.dat"
  // becomes /work/run/case.dat.
  r.inputPath = ResolveFileName(engine.s(), "sub/../case.dat").string();
  r.reportPath = ResolveFileName(engine.s(), "/abs/out.txt").string();
  r.plotPath = ResolveFileName(engine.s(), "plot").string();
  WriteFileNames(engine.s().report, r);
  const auto lines = SplitLines(engine.s().report.Contents());
  ASSERT_EQ(lines.size(), 5u);
  // The path line shows the input's directory. The name lines show only file names, even for the
  // absolute /abs/out.txt.
  EXPECT_EQ(lines[0], "     Path to file locations      : /work/run/");
  EXPECT_EQ(lines[1], "     Name of input data file     : case.dat");
  EXPECT_EQ(lines[2], "     Name of output file         : out.txt");
  EXPECT_EQ(lines[3], "     Name of plot output file    : plot");
  EXPECT_EQ(lines[4], "");
}

TEST(ReportHeader, DateBlockUsesMonthNamesAndTwoDigitFields) {
  struct Case {
    LocalDateTime time;
    const char* line;  // nullptr: no date line
  };
  const Case cases[] = {
      {{2026, 3, 7, 9, 5, 31}, "               Date:  March 07, 2026     Time:  09:05:31"},
      {{1999, 12, 31, 23, 59, 0}, "               Date:  December 31, 1999     Time:  23:59:00"},
      {{2026, 1, 1, 0, 0, 0}, "               Date:  January 01, 2026     Time:  00:00:00"},
      {{2026, 13, 1, 0, 0, 0}, nullptr},
      {{2026, 0, 1, 0, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    OutputFile report;
    report.OpenInMemory();
    WriteAnalysisDateTime(report, c.time);
    const auto lines = SplitLines(report.Contents());
    ASSERT_EQ(lines.size(), c.line ? 5u : 4u);
    EXPECT_EQ(lines[1], "                          Time and Date of Analysis");
    if (c.line) {
      EXPECT_EQ(lines[4], c.line);
    }
  }
}

// Runs ITAVRO in `directory` and returns its status.
int32_t CallInDirectory(const std::filesystem::path& directory, int32_t a, int32_t b) {
  const auto previous = std::filesystem::current_path();
  // ITAVRO reads names.dat from the process's current directory, so the directory is changed for
  // the call and restored after it.
  std::filesystem::current_path(directory);
  const int32_t status = ITAVRO(a, b);
  std::filesystem::current_path(previous);
  return status;
}

TEST(Itavro, WrongGuardsReturnAtOnceAndTouchNoFile) {
  TempDir dir;
  WriteFile(dir / "names.dat", kNames);
  WriteFile(dir / "input.dat", ExampleInput());
  // A wrong first guard wins whatever the second guard is. Only a correct first guard with a wrong
  // second gives kStatusStoppedByCheck.
  EXPECT_EQ(CallInDirectory(dir.path(), TAVRO_GUARD_A + 1, TAVRO_GUARD_B + 1), kStatusWrongFirstGuard);
  EXPECT_EQ(CallInDirectory(dir.path(), TAVRO_GUARD_A + 1, TAVRO_GUARD_B), kStatusWrongFirstGuard);
  EXPECT_EQ(CallInDirectory(dir.path(), TAVRO_GUARD_A, TAVRO_GUARD_B + 1), kStatusStoppedByCheck);
  EXPECT_FALSE(std::filesystem::exists(dir / "input.out"));
  EXPECT_FALSE(std::filesystem::exists(dir / "input.plt"));
  // The directory still holds only names.dat and input.dat.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(Itavro, MissingControlFileLeavesTheNextCallWorking) {
  TempDir empty;
  // ITAVRO writes its console messages to standard output, so they are captured to be searched.
  testing::internal::CaptureStdout();
  EXPECT_EQ(CallInDirectory(empty.path(), TAVRO_GUARD_A, TAVRO_GUARD_B), kStatusFatalInput);
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find(" FATAL INPUT ERROR - names.dat: not found in "), std::string::npos);

  TempDir dir;
  WriteFile(dir / "names.dat", kNames);
  WriteFile(dir / "input.dat", ExampleInput());
  testing::internal::CaptureStdout();
  EXPECT_EQ(CallInDirectory(dir.path(), TAVRO_GUARD_A, TAVRO_GUARD_B), kStatusNormal);
  // The second capture is read only to end it; its text is not checked.
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(std::filesystem::exists(dir / "input.out"));
}

}  // namespace
}  // namespace tavro
