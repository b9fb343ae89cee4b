// Two calls in one engine state. An empty value (two commas, or a slash that
// ends a record early) keeps the value the previous call read from its file,
// never a value that call converted or completed while it ran.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace tavro::test {
namespace {

constexpr const char* kProfile = "0 4\n0 1000\n10 20000\n40 60000\n100 250000\n";

// The file with the lines listed in `replaced` (1-based) swapped for their
// new text.
std::string WithLines(const std::string& file, const std::vector<std::pair<int, std::string>>& replaced) {
  std::vector<std::string> lines = SplitLines(file);
  for (const auto& [n, text] : replaced) lines[static_cast<size_t>(n - 1)] = text;
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

// Every record from record 4 on written as a lone slash (one record per line
// in these files), except the lines in `kept`.
std::string AllRecordsEmpty(const std::string& file, const std::set<int>& kept) {
  std::vector<std::pair<int, std::string>> replaced;
  const int count = static_cast<int>(SplitLines(file).size());
  for (int n = 4; n <= count; ++n) {
    if (kept.count(n) == 0) replaced.emplace_back(n, "/");
  }
  return WithLines(file, replaced);
}

// The first line where two outputs differ, or "" when they are the same.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = SplitLines(expected);
  const std::vector<std::string> b = SplitLines(actual);
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return "line " + std::to_string(i + 1) + "\n  expected [" + a[i] + "]\n  actual   [" + b[i] + "]";
  }
  if (a.size() != b.size()) return std::to_string(a.size()) + " lines expected, " + std::to_string(b.size()) + " got";
  return "";
}

// A second call whose records are all empty gives the report and plot file
// of the first call's file: the tip area is not divided by 144 again, the
// English limits and strengths not by 1000 again, the SI t-z movements not
// by 1000 again, the batter angle (5 degrees in the H-pile) is not read in
// radians, the embedded length is not shortened by the stickup twice, the
// sand rows take their blow counts from the fourth value read, defaulted
// limits are defaulted again and SI diameters are not left in metres.
TEST(RepeatedCall, EmptyRecordsRepeatTheValuesThePreviousCallRead) {
  struct Case {
    const char* input;
    std::set<int> kept;  // record 12 keeps its own tension reduction factor
  };
  const Case cases[] = {
      {"examples/english_pipe.dat", {}},
      {"examples/si_pipe.dat", {}},
      {"tests/golden/input/hpile_tension_cpt.dat", {23}},
      {"tests/golden/input/precast_closed_si.dat", {}},
      {"tests/golden/input/square_precast_english.dat", {}},
  };
  for (const Case& c : cases) {
    const std::string file = ReadFile(SourcePath(c.input));
    const RunResult alone = RunInputText(file, kProfile);
    ASSERT_EQ(alone.status, 0) << c.input << "\n" << alone.console;

    auto state = std::make_unique<EngineState>();
    RunInputText(file, kProfile, state.get());
    const RunResult second = RunInputText(AllRecordsEmpty(file, c.kept), kProfile, state.get());
    EXPECT_EQ(second.status, 0) << c.input << "\n" << second.console;
    EXPECT_EQ(FirstDifference(alone.report, second.report), "") << c.input << " report";
    EXPECT_EQ(FirstDifference(alone.plot, second.plot), "") << c.input << " plot file";
  }
}

// Options changed by the second file while their values are left empty: the
// values as read by the first call. The first call computed its section area
// (areaOption 0) and found its critical depth (method 1); the second takes
// the area as given and a critical depth at the depth given, both left empty,
// so both are the first file's zeros, and its empty batter angle is the
// first file's 8 degrees.
TEST(RepeatedCall, ChangedOptionsTakeTheValuesAsReadNotAsCompleted) {
  const std::string first = WithLines(ReadFile(SourcePath("tests/golden/input/square_precast_english.dat")),
                                      {{6, "0 0 8"}});
  const std::string second = WithLines(first, {{6, "/"}, {9, "/"}, {19, "0 1"}, {20, "2 /"}});
  const std::string repeated = WithLines(first, {{19, "0 1"}, {20, "2 0"}});

  auto state = std::make_unique<EngineState>();
  ASSERT_EQ(RunInputText(first, "", state.get()).status, 0);
  const RunResult got = RunInputText(second, "", state.get());
  const RunResult expected = RunInputText(repeated);
  ASSERT_EQ(expected.status, 0) << expected.console;
  EXPECT_EQ(got.status, 0) << got.console;
  EXPECT_EQ(FirstDifference(expected.report, got.report), "");
  EXPECT_EQ(FirstDifference(expected.plot, got.plot), "");
}

}  // namespace
}  // namespace tavro::test
