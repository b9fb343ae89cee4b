// The depth-order rule and the reduction to the engine's 1000 points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CptImportSupport.h"
#include "cptimport/ProfileReduction.h"

namespace tavro {
namespace {

using test::RefusalOf;

TEST(DepthOrder, RepeatedDepthsMergeAndAReversalIsRefused) {
  // 2.0 m three times (the last within a millimetre): one point, the mean
  // of the three cone resistances.
  const OrderedReadings ordered =
      OrderByDepth({{1.0, 100, 10}, {2.0, 200, 11}, {2.0, 400, 12}, {2.0004, 900, 13}, {3.0, 300, 14}}, "f.gef");
  ASSERT_EQ(ordered.points.size(), 3u);
  EXPECT_DOUBLE_EQ(ordered.points[1].depth, 2.0);
  EXPECT_DOUBLE_EQ(ordered.points[1].qc, 500);
  EXPECT_EQ(ordered.repeatedLines, (std::vector<int>{12, 13}));

  EXPECT_EQ(RefusalOf([] {
              OrderByDepth({{1.0, 100, 10}, {1.2, 100, 11}, {1.1, 100, 12}}, "f.gef");
            }),
            "f.gef, line 12: depth 1.100 m is above the 1.200 m of line 11: the depths of a sounding increase "
            "downwards");
}

// A sounding of `count` readings 1 cm apart from 0.5 m down, with a qc that
// steps from 2 MPa to 20 MPa at 20 m (a sand under a clay).
std::vector<ProfilePoint> Sounding(size_t count) {
  std::vector<ProfilePoint> points;
  for (size_t k = 0; k < count; ++k) {
    const double depth = 0.5 + 0.01 * static_cast<double>(k);
    points.push_back({depth, depth < 20.0 - 1e-9 ? 2000.0 : 20000.0});
  }
  return points;
}

TEST(Reduction, ALongSoundingBecomesAtMost1000PointsThatKeepItsShape) {
  const std::vector<ProfilePoint> points = Sounding(5001);  // 0.50 to 50.50 m
  const ReducedProfile reduced = ReduceProfile(points, 1000);
  EXPECT_EQ(reduced.intervals, 998u);
  EXPECT_NEAR(reduced.intervalWidth, 50.0 / 998, 1e-12);
  ASSERT_LE(reduced.points.size(), 1000u);
  EXPECT_GE(reduced.points.size(), 990u);
  EXPECT_DOUBLE_EQ(reduced.points.front().depth, 0.5);
  EXPECT_DOUBLE_EQ(reduced.points.back().depth, points.back().depth);
  for (size_t k = 1; k < reduced.points.size(); ++k) {
    ASSERT_GT(reduced.points[k].depth, reduced.points[k - 1].depth) << k;
    const double qc = reduced.points[k].qc;
    // Away from the step every point keeps its layer's value; the one
    // interval across the step holds a mean between the two.
    if (reduced.points[k].depth < 19.9) {
      EXPECT_DOUBLE_EQ(qc, 2000.0);
    }
    if (reduced.points[k].depth > 20.1) {
      EXPECT_DOUBLE_EQ(qc, 20000.0);
    }
    EXPECT_GE(qc, 2000.0);
    EXPECT_LE(qc, 20000.0);
  }
}

TEST(Reduction, AverageOfEachIntervalAtItsMiddleReading) {
  // 1003 readings 0 to 10.02 m with qc = 1000 + index: intervals of
  // 10.02 / 998 m hold one or two readings between the kept ends.
  std::vector<ProfilePoint> points;
  for (int k = 0; k <= 1002; ++k) points.push_back({0.01 * k, 1000.0 + k});
  const ReducedProfile reduced = ReduceProfile(points, 1000);
  ASSERT_LE(reduced.points.size(), 1000u);
  for (const ProfilePoint& p : reduced.points) {
    // qc is linear in depth: the mean of one or two neighbouring readings
    // lies within half a step of the middle (lower) reading's value.
    EXPECT_GE(p.qc, 1000.0 + p.depth / 0.01 - 1e-9);
    EXPECT_LE(p.qc, 1000.0 + p.depth / 0.01 + 0.5 + 1e-9);
  }
}

TEST(Reduction, AGapInTheSoundingStaysAGapAndShortProfilesStayAsTheyAre) {
  std::vector<ProfilePoint> points;
  for (int k = 0; k < 700; ++k) points.push_back({10.0 + 0.01 * k, 5000});  // 10.00 to 16.99 m
  for (int k = 0; k < 700; ++k) points.push_back({30.0 + 0.01 * k, 9000});  // 30.00 to 36.99 m
  const ReducedProfile reduced = ReduceProfile(points, 1000);
  ASSERT_LE(reduced.points.size(), 1000u);
  for (const ProfilePoint& p : reduced.points) {
    EXPECT_TRUE(p.depth <= 16.99 + 1e-9 || p.depth >= 30.0 - 1e-9) << p.depth;
  }

  const std::vector<ProfilePoint> shortProfile = Sounding(1000);
  const ReducedProfile same = ReduceProfile(shortProfile, 1000);
  EXPECT_EQ(same.intervals, 0u);
  EXPECT_EQ(same.points.size(), 1000u);
}

}  // namespace
}  // namespace tavro
