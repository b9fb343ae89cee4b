#include <gtest/gtest.h>

#include "TestSupport.h"

namespace tavro::test {
namespace {

// An SI offshore open-ended steel pipe pile (762 x 25 mm, 11 m) driven
// through sand and a clay layer onto dense sand, the sands read from a CPT
// profile of 31 points, with API RP 2A and the four CPT-based methods
// selected and ICP/MTD feeding the load transfer: every CPT table row
// (unit side resistance from the profile, the MTD clay rule with a
// plasticity index, its missing-index and h/R* messages, LRFD-factored
// sums, the end bearing and the plug of each method), the capacity curves
// and the load-settlement section of the ICP/MTD profiles.
TEST(CptGolden, OffshorePipeInSandWithAClayLayer) {
  const RunResult run = RunInputFile(SourcePath("tests/golden/cpt/offshore_pipe_sand_clay.dat"),
                                     SourcePath("tests/golden/cpt/offshore_pipe_sand_clay.cpt"));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(MatchesGolden(run.report, "tests/golden/cpt/offshore_pipe_sand_clay.out"));
  EXPECT_TRUE(MatchesGolden(run.plot, "tests/golden/cpt/offshore_pipe_sand_clay.plt"));
}

}  // namespace
}  // namespace tavro::test
