// Reduced friction for load transfer: with the switch at 1 the t-z curves
// take the LRFD-factored unit side resistance, as the report says; at 0 the
// unfactored one, whatever the factors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// The SI pipe example with every soil row's LRFD friction factor and the
// switch set.
Results RunExample(const std::string& frictionFactor, const std::string& reduced) {
  AnalysisInput input = ReadInputData(test::ReadFile(test::SourcePath("examples/si_pipe.dat")), "si_pipe.dat");
  for (SoilRow& row : input.soil) row.lrfdFrictionFactor = std::stod(frictionFactor);
  input.reducedFrictionForLoadTransfer = std::stoi(reduced);
  const Results results = Analyze(input, {});
  EXPECT_EQ(results.status, RunStatus::kCompleted);
  return results;
}

TEST(ReducedFriction, TheSwitchHandsTheFactoredUnitSideResistanceToTheCurves) {
  const Results plain = RunExample("1", "0");
  const Results unreduced = RunExample("0.5", "0");
  const Results reduced = RunExample("0.5", "1");
  const auto& curves = plain.loadTransfer.curves;
  ASSERT_FALSE(curves.empty());
  ASSERT_EQ(reduced.loadTransfer.curves.size(), curves.size());
  for (size_t c = 0; c < curves.size(); ++c) {
    for (size_t p = 0; p < curves[c].points.size(); ++p) {
      EXPECT_EQ(unreduced.loadTransfer.curves[c].points[p].value, curves[c].points[p].value);
      EXPECT_EQ(reduced.loadTransfer.curves[c].points[p].value, 0.5 * curves[c].points[p].value) << c << " " << p;
    }
  }
  // The head carries less at each tip movement; the tip curve is the same.
  EXPECT_EQ(reduced.loadTransfer.tipCurve.back().value, plain.loadTransfer.tipCurve.back().value);
  EXPECT_LT(reduced.loadTransfer.loadSettlement.back().headLoad, unreduced.loadTransfer.loadSettlement.back().headLoad);
  EXPECT_NE(ReportText(reduced).find("Reduced Unit Side Friction and Unit Side Resistance are used."),
            std::string::npos);
}

}  // namespace
}  // namespace tavro
