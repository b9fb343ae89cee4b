#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "output/PlotFile.h"
#include "output/ReportFile.h"
#include "run/RunSequence.h"

namespace tavro::test {

LocalDateTime FixedClock() { return LocalDateTime{2026, 3, 7, 9, 5, 31}; }

TestEngine::TestEngine() {
  EngineState& st = *state;
  st.env.clock = &FixedClock;
  st.env.consoleOut = &console;
  st.env.consoleIn = &consoleInput;
  st.report.OpenInMemory();
  st.plot.OpenInMemory();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavro-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

std::filesystem::path SourcePath(const std::string& relative) {
  return std::filesystem::path(TAVRO_SOURCE_DIR) / relative;
}

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

}  // namespace

RunResult RunInputText(const std::string& inputText, const std::string& cptText, EngineState* reuse) {
  TempDir dir;
  WriteFile(dir / "input.dat", inputText);
  const bool withCpt = !cptText.empty();
  if (withCpt) WriteFile(dir / "profile.cpt", cptText);
  WriteFile(dir / "names.dat", std::string("1.0\nTEST\nTEST\n0\ninput.dat\ninput.out\ninput.plt\n") +
                                   (withCpt ? "profile.cpt\n" : "\n"));
  std::unique_ptr<EngineState> fresh;
  EngineState* state = reuse;
  if (state == nullptr) {
    fresh = std::make_unique<EngineState>();
    state = fresh.get();
  }
  std::ostringstream console;
  std::istringstream consoleInput;
  state->env.clock = &FixedClock;
  state->env.consoleOut = &console;
  state->env.consoleIn = &consoleInput;
  state->env.workingDirectory = dir.path();
  RunResult result;
  result.status = RunAnalysis(*state);
  const std::string directory = dir.path().string() + "/";
  result.report = ReplaceAll(ReadFile(dir / "input.out"), directory, "@WORKDIR@/");
  result.plot = ReadFile(dir / "input.plt");
  result.console = console.str();
  return result;
}

RunResult RunInputFile(const std::filesystem::path& input, const std::filesystem::path& cpt, EngineState* reuse) {
  return RunInputText(ReadFile(input), cpt.empty() ? std::string() : ReadFile(cpt), reuse);
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& goldenPath) {
  const std::filesystem::path path = SourcePath(goldenPath);
  const char* update = std::getenv("TAVRO_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    WriteFile(path, actual);
    return ::testing::AssertionSuccess() << "rewrote " << goldenPath;
  }
  if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << "no golden file " << goldenPath;
  const std::vector<std::string> expected = SplitLines(ReadFile(path));
  const std::vector<std::string> got = SplitLines(actual);
  const size_t common = std::min(expected.size(), got.size());
  for (size_t i = 0; i < common; ++i) {
    if (expected[i] != got[i]) {
      return ::testing::AssertionFailure() << goldenPath << " line " << (i + 1) << "\n  expected: [" << expected[i]
                                           << "]\n  actual:   [" << got[i] << "]";
    }
  }
  if (expected.size() != got.size()) {
    return ::testing::AssertionFailure() << goldenPath << ": expected " << expected.size() << " lines, got "
                                         << got.size();
  }
  if (ReadFile(path) != actual) return ::testing::AssertionFailure() << goldenPath << ": line ends differ";
  return ::testing::AssertionSuccess();
}

void WriteRecorded(EngineState& s) {
  s.record.input = s.input;
  s.record.units = s.units;
  WriteReportBody(s.record, s.report);
  WritePlotBody(s.record, s.plot);
}

}  // namespace tavro::test
