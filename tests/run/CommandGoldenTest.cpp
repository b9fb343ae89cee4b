// The golden runs once more through the tavro command itself, in both the
// forms users run: `tavro INPUT` and `tavro` over names.dat, as the desktop
// host calls it. The engine's own golden tests run in-process; this is the
// whole program a user starts (its start-up, its heap, its file writing).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestSupport.h"

namespace tavro::test {
namespace {

// The report with its time and date line set to the golden reports' fixed
// clock, and the scratch folder's path masked.
std::string AsGolden(const std::string& report, const TempDir& dir) {
  static const std::regex dateLine(R"(Date:  \w+ \d\d, \d{4}     Time:  \d\d:\d\d:\d\d)");
  return std::regex_replace(MaskWorkDir(report, dir.path()), dateLine, "Date:  March 07, 2026     Time:  09:05:31",
                            std::regex_constants::format_first_only);
}

TEST(CommandGolden, GoldenRunsThroughTheCommandInBothForms) {
  struct Case {
    const char* golden;  // under tests/golden/, without extension
    bool withCpt;
  };
  const Case cases[] = {
      {"side/english_tension_layered", false}, {"side/si_battered_square", false},
      {"static/api_english_battered", false},  {"static/api_si_sand_limit", false},
      {"settlement/english_user_stickup", false}, {"settlement/si_usace", false},
      {"cpt/offshore_pipe_sand_clay", true},
  };
  for (const Case& c : cases) {
    const std::string base = std::string("tests/golden/") + c.golden;
    for (const bool throughNames : {false, true}) {
      SCOPED_TRACE(base + (throughNames ? " through names.dat" : " as tavro INPUT"));
      TempDir dir;
      WriteFile(dir / "input.dat", ReadFile(SourcePath(base + ".dat")));
      if (c.withCpt) WriteFile(dir / "profile.cpt", ReadFile(SourcePath(base + ".cpt")));
      CommandResult run;
      if (throughNames) {
        WriteFile(dir / "names.dat", std::string("1.0\nTEST\nTEST\n0\ninput.dat\ninput.out\ninput.plt\n") +
                                         (c.withCpt ? "profile.cpt\n" : "\n"));
        run = RunTavro(dir.path(), "");
      } else {
        run = RunTavro(dir.path(), std::string("input.dat --no-json --no-html") + (c.withCpt ? " --cpt profile.cpt" : ""));
      }
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_TRUE(MatchesGolden(AsGolden(ReadFile(dir / "input.out"), dir), base + ".out"));
      EXPECT_TRUE(MatchesGolden(ReadFile(dir / "input.plt"), base + ".plt"));
    }
  }
}

}  // namespace
}  // namespace tavro::test
