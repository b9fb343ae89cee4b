// Shared fixtures of the engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineState.h"

namespace tavro::test {

// The fixed clock of every golden report: 7 March 2026, 09:05:31.
LocalDateTime FixedClock();

// A fresh engine state on the heap, with the fixed clock, a captured
// console and the report and plot files kept in memory.
struct TestEngine {
  std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
  std::ostringstream console;
  std::istringstream consoleInput;
  TestEngine();
  EngineState& s() { return *state; }
};

// Writes what the stages under test recorded, as a run writes it: the
// report after its heading into s.report, the plot file after its header
// line into s.plot (the record takes the state's derived input and unit
// labels first).
void WriteRecorded(EngineState& s);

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

// One whole run of the engine on an input data file (and an optional CPT
// profile file) in a scratch directory, with the fixed clock. The scratch
// directory's path is replaced by "@WORKDIR@/" in the report.
struct RunResult {
  int status = 0;
  std::string report;
  std::string plot;
  std::string console;
};
RunResult RunInputText(const std::string& inputText, const std::string& cptText = "", EngineState* reuse = nullptr);
RunResult RunInputFile(const std::filesystem::path& input, const std::filesystem::path& cpt = {},
                       EngineState* reuse = nullptr);

// Compares `actual` with the golden file at `goldenPath` (relative to the
// source tree) line by line and reports the first differing line. With the
// environment variable TAVRO_UPDATE_GOLDEN=1 the golden file is rewritten
// instead (review the difference before committing it).
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& goldenPath);

}  // namespace tavro::test
