// Whole runs of small API RP 2A cases: the complete report (input echo,
// capacity table, load-settlement section) and plot file, kept as golden
// files once their capacity rows had been recomputed independently.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace tavro::test {
namespace {

struct GoldenCase {
  const char* name;
  const char* behaviour;
};

TEST(StaticGolden, WholeApiRunsMatchTheirReportAndPlotFile) {
  const GoldenCase cases[] = {
      {"api_english_battered",
       "English battered open pipe, sand over clay, every third node and the last: the user maximum unit "
       "friction of the sand bounds the increments while the node limit of a clay segment lets the "
       "boundary increment through; the plug friction overtakes the 1.5 D averaged end bearing in the clay"},
      {"api_si_sand_limit",
       "SI vertical open pipe, dense sand over loose sand over clay: the maximum unit friction of 9999 kPa "
       "becomes the API limit of each sand's friction angle and bounds the increment below the change of "
       "sand, the API chart limit times 47.8 caps the loose sand, the tip turns plugged below the dense "
       "sand and the plug stops growing"},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    const std::string base = std::string("tests/golden/static/") + c.name;
    const RunResult run = RunInputFile(SourcePath(base + ".dat"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(MatchesGolden(run.report, base + ".out"));
    EXPECT_TRUE(MatchesGolden(run.plot, base + ".plt"));
  }
}

}  // namespace
}  // namespace tavro::test
