// Whole runs of a layered profile (sand over soft clay over stiff clay) with
// FHWA, USACE, Revised Lambda and the user's unit values all selected: the
// report and the plot file compared line by line with checked copies.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace tavro {
namespace {

using test::MatchesGolden;
using test::RunInputFile;
using test::SourcePath;

struct GoldenCase {
  std::string name;
  std::string behaviour;
};

TEST(ClassicMethodsGoldenTest, LayeredProfileWholeRun) {
  const GoldenCase cases[] = {
      // English, open steel pipe 10.75 x 10 in, 25 ft embedded, tension with a
      // reduction factor of 0.75 and a zero-friction length of 2 ft: Nordlund
      // on the steel annulus, USACE sand stress held beyond 10 D, Tomlinson
      // case 1 under the sand with the soft layer counted into the stiff
      // layer's penetration ratio, the 1.5 ksf limit of the stiff clay reached
      // after the reduction, Lambda reduced once, the user's values reduced on
      // reading, the buoyant self weight in every tip column.
      {"english_tension_layered", "tension, limits, zero-friction length, critical depth by diameter"},
      // SI, closed square precast pile (perimeter 1200 mm, tip 0.09 m2) with a
      // 5 degree batter, compression, LRFD factors 0.9 / 0.8 in the stiff
      // clay, critical depth by the 168 kPa stress that is never reached:
      // Nordlund on the full section of the closed pile in ft3/ft (precast
      // column), USACE on the full stress with the batter term, Tomlinson
      // ratios over layers that segment bottoms do not meet, Lambda on the
      // given tip area with its unit value cut at 55 kPa.
      {"si_battered_square", "battered closed pile, LRFD factors, full-stress fallback"},
  };
  for (const GoldenCase& c : cases) {
    const std::string base = "tests/golden/side/" + c.name;
    const test::RunResult run = RunInputFile(SourcePath(base + ".dat"));
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_TRUE(MatchesGolden(run.report, base + ".out")) << c.behaviour;
    EXPECT_TRUE(MatchesGolden(run.plot, base + ".plt")) << c.behaviour;
  }
}

}  // namespace
}  // namespace tavro
