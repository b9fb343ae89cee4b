#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace tavro::test {
namespace {

void ExpectGoldenRun(const std::string& name) {
  const std::string base = "tests/golden/settlement/" + name;
  const RunResult run = RunInputFile(SourcePath(base + ".dat"));
  ASSERT_EQ(run.status, 0) << run.console;
  EXPECT_TRUE(MatchesGolden(run.report, base + ".out"));
  EXPECT_TRUE(MatchesGolden(run.plot, base + ".plt"));
}

// English, user unit values, API-shaped curves: a 5 ft stickup (placeholders
// unlisted, the element above the ground carries nothing), a curve table
// whose first row lies below the ground, a user list of three tip movements
// (the last beyond the tip curve), and listing depths at 0 ft, inside the
// profile and below it.
TEST(LoadSettlementGolden, EnglishStickupCurveTableAndUserMovements) { ExpectGoldenRun("english_user_stickup"); }

// SI, Army Corps load transfer: USACE clay and sand-hyperbola curves, the
// sand tip curve scaled by the tip factors, the 13 built-in movements in
// metres, and a verification listing in clay and sand.
TEST(LoadSettlementGolden, SiArmyCorpsCurvesScaledTipAndBuiltInMovements) { ExpectGoldenRun("si_usace"); }

}  // namespace
}  // namespace tavro::test
