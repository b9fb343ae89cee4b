// What every test program shares, the engine's and the tools': scratch
// directories, files of the source tree, the fixed clock of the golden
// reports and the comparison with a golden file. Nothing here reaches into
// the engine, so the tools' tests can link the shared library alone.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tavro/LocalDateTime.h"

namespace tavro::test {

// The fixed clock of every golden report: 7 March 2026, 09:05:31.
LocalDateTime FixedClock();

// A scratch directory removed when the object goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& contents);
std::vector<std::string> SplitLines(const std::string& text);

// A source-tree path: SourcePath("examples/pipe.dat").
std::filesystem::path SourcePath(const std::string& relative);

// The tavro command run in `directory` with `arguments` (as a shell would
// split them), standard input empty.
struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};
CommandResult RunTavro(const std::filesystem::path& directory, const std::string& arguments);

// What one whole run of the engine on an input data file leaves behind.
// The scratch directory's path is replaced by "@WORKDIR@/" in the report.
struct RunResult {
  int status = 0;
  std::string report;
  std::string plot;
  std::string console;
};

// `report` with every mention of the scratch directory `dir` replaced by
// "@WORKDIR@/", so that the report of a run does not depend on where it ran.
std::string MaskWorkDir(const std::string& report, const std::filesystem::path& dir);

// Compares `actual` with the golden file at `goldenPath` (relative to the
// source tree) line by line and reports the first differing line. With the
// environment variable TAVRO_UPDATE_GOLDEN=1 the golden file is rewritten
// instead (review the difference before committing it).
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& goldenPath);

}  // namespace tavro::test
