/*
 * Checks the chart look-ups. One-argument charts are probed at their tabulated points, between
 * points and beyond either end, where the end value holds. The FHWA alpha factor is checked as it
 * blends its curves by the length-to-diameter ratio, and a cone-resistance profile is checked as
 * it interpolates linearly by depth.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Numeric.h"
#include "static/Charts.h"

namespace tavro {
namespace {

// One probe of a one-argument chart: the chart name labels a failure, and a zero tolerance demands
// the exact stored value.
struct LookUp {
  const char* chart;
  double (*function)(double);
  double x;
  double expected;
  double tolerance;  // 0: the chart value itself, exactly
};

// Between two points the expected value is worked by hand from the published
// digits; the chart holds their single-precision values, hence the tolerance.
constexpr double kBetween = 1e-5;

// Probes below the first point and above the last return the end values unchanged, which is why
// those rows use a zero tolerance.
TEST(Charts, OneArgumentChartsAtBetweenAndBeyondTheirEnds) {
  const LookUp cases[] = {
      {"ApiBearingFactor", ApiBearingFactor, -90, 8, 0},
      {"ApiBearingFactor", ApiBearingFactor, 10, 8, 0},
      {"ApiBearingFactor", ApiBearingFactor, 15, 8, 0},
      {"ApiBearingFactor", ApiBearingFactor, 17.5, 10, kBetween},
      {"ApiBearingFactor", ApiBearingFactor, 25, 20, 0},
      {"ApiBearingFactor", ApiBearingFactor, 27.5, 30, kBetween},
      {"ApiBearingFactor", ApiBearingFactor, 33, 46, kBetween},
      {"ApiBearingFactor", ApiBearingFactor, 35, 50, 0},
      {"ApiBearingFactor", ApiBearingFactor, 40, 50, 0},

      {"UsaceBearingFactor", UsaceBearingFactor, -5, sp(1.0f), 0},
      {"UsaceBearingFactor", UsaceBearingFactor, 0, sp(1.0f), 0},
      {"UsaceBearingFactor", UsaceBearingFactor, 2.5, 1.3, kBetween},
      {"UsaceBearingFactor", UsaceBearingFactor, 10, sp(2.7f), 0},
      {"UsaceBearingFactor", UsaceBearingFactor, 25, 15.2, kBetween},
      {"UsaceBearingFactor", UsaceBearingFactor, 31, 26.5, kBetween},
      {"UsaceBearingFactor", UsaceBearingFactor, 38.5, 73.5, kBetween},
      {"UsaceBearingFactor", UsaceBearingFactor, 39, 79, 0},
      {"UsaceBearingFactor", UsaceBearingFactor, 47.5, 307.55, kBetween},
      {"UsaceBearingFactor", UsaceBearingFactor, 50, sp(415.1f), 0},
      {"UsaceBearingFactor", UsaceBearingFactor, 70, sp(415.1f), 0},

      {"FhwaBearingFactor", FhwaBearingFactor, 0, sp(4.8f), 0},
      {"FhwaBearingFactor", FhwaBearingFactor, 15, sp(4.8f), 0},
      {"FhwaBearingFactor", FhwaBearingFactor, 16.25, 5.5, kBetween},
      {"FhwaBearingFactor", FhwaBearingFactor, 17.5, sp(6.2f), 0},
      {"FhwaBearingFactor", FhwaBearingFactor, 32, 40.4, kBetween},
      {"FhwaBearingFactor", FhwaBearingFactor, 37.5, 98, 0},
      {"FhwaBearingFactor", FhwaBearingFactor, 43.75, 370, kBetween},
      {"FhwaBearingFactor", FhwaBearingFactor, 45, 475, 0},
      {"FhwaBearingFactor", FhwaBearingFactor, 50, 475, 0},

      {"FhwaTipLimit", FhwaTipLimit, 20, sp(6.66f), 0},
      {"FhwaTipLimit", FhwaTipLimit, 30, sp(6.66f), 0},
      {"FhwaTipLimit", FhwaTipLimit, 30.625, 8.955, kBetween},
      {"FhwaTipLimit", FhwaTipLimit, 36.25, sp(81.3f), 0},
      {"FhwaTipLimit", FhwaTipLimit, 40.625, 235.65, kBetween},
      {"FhwaTipLimit", FhwaTipLimit, 43.75, sp(368.8f), 0},
      {"FhwaTipLimit", FhwaTipLimit, 45, sp(368.8f), 0},

      {"ApiFrictionLimit", ApiFrictionLimit, 0, sp(1.0f), 0},
      {"ApiFrictionLimit", ApiFrictionLimit, 15, sp(1.0f), 0},
      {"ApiFrictionLimit", ApiFrictionLimit, 22.5, 1.55, kBetween},
      {"ApiFrictionLimit", ApiFrictionLimit, 30, sp(2.0f), 0},
      {"ApiFrictionLimit", ApiFrictionLimit, 34, 2.32, kBetween},
      {"ApiFrictionLimit", ApiFrictionLimit, 35, sp(2.4f), 0},
      {"ApiFrictionLimit", ApiFrictionLimit, 36, sp(2.4f), 0},
  };
  for (const LookUp& c : cases) {
    const double got = c.function(c.x);
    // Exact equality for tabulated points and clamped ends; a nearness check only for values
    // interpolated between points.
    if (c.tolerance == 0) {
      EXPECT_EQ(got, c.expected) << c.chart << "(" << c.x << ")";
    } else {
      EXPECT_NEAR(got, c.expected, c.tolerance) << c.chart << "(" << c.x << ")";
    }
  }
}

TEST(Charts, FhwaAlphaFactorBlendsTheCurvesOfTheRatio) {
  struct AlphaCase {
    double phi;
    double ratio;
    double expected;
  };
  // Inside a band the weight on the lower-ratio curve is (upper - r) / (upper - lower). At phi 30
  // and r = 25 it is 0.5, giving 0.52 + 0.5 x (0.58 - 0.52) = 0.55. At r = 37.5 it is again 0.5,
  // now between 0.52 and 0.49, giving 0.505.
  const AlphaCase cases[] = {
      // r up to 20: the r = 20 curve alone.
      {30, 5, 0.58},
      {30, 20, 0.58},
      {19, 20, 0.365},   // held below 20 degrees
      {21.5, 20, 0.3955},  // halfway between 20.5 and 22.5
      {50, 20, 0.8},     // held above 45 degrees
      // 20 < r < 30: the r = 20 curve blended towards r = 30.
      {30, 25, 0.55},
      {27.5, 22, 0.4 + 8 * (0.525 - 0.4) / 10},
      // 30 <= r < 45: the r = 30 curve blended towards r = 45.
      {30, 30, 0.52},
      {30, 37.5, 0.505},
      {22.5, 40, 0.242 + 5 * (0.319 - 0.242) / 15},
      // r >= 45: the r = 45 curve alone.
      {30, 45, 0.49},
      {25, 100, 0.318},
      {45, 60, 0.8},
      {10, 60, 0.177},
  };
  for (const AlphaCase& c : cases) {
    // Each case is checked only to kBetween, as the blended values come from interpolated curve
    // points.
    EXPECT_NEAR(FhwaAlphaFactor(c.phi, c.ratio), c.expected, kBetween) << "phi " << c.phi << ", r " << c.ratio;
  }
  // The curves of 20 and 30 meet the blend at r = 30 without a jump.
  EXPECT_NEAR(FhwaAlphaFactor(30, 29.999999), FhwaAlphaFactor(30, 30), 1e-6);
  // Just below r = 45 the blend is nearly all r = 45 curve, so it must match the r = 45 value to
  // within 1e-6.
  EXPECT_NEAR(FhwaAlphaFactor(30, 44.999999), FhwaAlphaFactor(30, 45), 1e-6);
}

// An empty profile yields 0. Outside the points the nearest end value holds. Between points the
// value is linear in depth, so at z = 4, between (3, 300) and (7, 200), it is 300 - 100 x 1 / 4 =
// 275.
TEST(Charts, ConeResistanceAtInterpolatesTheProfile) {
  auto cpt = std::make_unique<CptProfile>();
  EXPECT_EQ(ConeResistanceAt(*cpt, 3), 0);  // empty profile
  cpt->points = {{1, 100}, {3, 300}, {7, 200}};
  const struct {
    double z;
    double expected;
  } cases[] = {{0, 100}, {1, 100}, {2, 200}, {3, 300}, {4, 275}, {7, 200}, {20, 200}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ConeResistanceAt(*cpt, c.z), c.expected) << "z " << c.z;
  // With a single point the profile is constant at every depth, above and below it.
  cpt->points.resize(1);
  EXPECT_EQ(ConeResistanceAt(*cpt, 0), 100);
  EXPECT_EQ(ConeResistanceAt(*cpt, 50), 100);
}

}  // namespace
}  // namespace tavro
