#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "static/DepthSearch.h"

namespace tavro {
namespace {

// A segment table of `count` segments of `step` each, depths accumulated
// the way the soil state builds them; `uneven` makes the heights range from
// nearly zero to nearly twice the step, so that depth / step guesses wrong.
std::unique_ptr<SegmentTable> Table(int count, double step, bool uneven) {
  auto seg = std::make_unique<SegmentTable>();
  seg->segmentCount = count;
  seg->depthStep = step;
  double top = 0;
  for (int j = 1; j <= count; ++j) {
    seg->topDepth(j) = top;
    seg->bottomDepth(j) = top + (uneven ? step * (1 + 0.95 * std::sin(0.7 * j * j)) : step);
    top = seg->bottomDepth(j);
  }
  return seg;
}

// Depths at, just around and between the accumulated bottoms, above the
// head and below the last segment.
std::vector<double> Probes(const SegmentTable& seg) {
  std::vector<double> z = {-1.0, 0.0, 1e-7, -1e-7};
  double c = 0;
  for (int j = 1; j <= std::max(seg.segmentCount, 1); ++j) {
    c += seg.bottomDepth(j) - seg.topDepth(j);
    for (double d : {0.0, 1e-6, -1e-6, 2e-6, -2e-6, 0.5e-6, 0.3 * seg.depthStep}) z.push_back(c + d);
    z.push_back(std::nextafter(c + 1e-6, 1e9));
    z.push_back(std::nextafter(c + 1e-6, -1e9));
  }
  z.push_back(c + 5 * std::fabs(seg.depthStep) + 1);
  z.push_back(std::nan(""));
  return z;
}

// The table built once answers every depth exactly as the walk from the pile
// head: the same segment, and the same top, height and offset to the last bit.
TEST(DepthSearch, TableAnswersEveryDepthAsTheWalkFromTheHead) {
  const struct {
    int count;
    double step;
    bool uneven;
  } tables[] = {
      {500, 0.1, false},                 // the largest table, an increment with no exact binary form
      {7, 0.3048, false},                // a few segments
      {1, 0.5, false},                   // one segment
      {0, 0.0, false},                   // an empty table reads segment 1
      {40, 0.0, false},                  // zero heights (a pile at 90 degrees)
      {60, -0.0871557427476582, false},  // negative heights (batter beyond 90 degrees)
      {300, 0.25, true},                 // unequal heights
  };
  for (const auto& t : tables) {
    const auto seg = Table(t.count, t.step, t.uneven);
    const SegmentDepths depths(*seg);
    for (const double z : Probes(*seg)) {
      const SegmentPosition walk = LocateSegment(*seg, z);
      const SegmentPosition look = depths.Locate(z);
      SCOPED_TRACE(testing::Message() << t.count << " segments of " << t.step << (t.uneven ? " uneven" : "")
                                      << ", z = " << z);
      ASSERT_EQ(look.segment, walk.segment);
      ASSERT_EQ(std::bit_cast<uint64_t>(look.top), std::bit_cast<uint64_t>(walk.top));
      ASSERT_EQ(std::bit_cast<uint64_t>(look.height), std::bit_cast<uint64_t>(walk.height));
      if (std::isnan(z)) {
        ASSERT_TRUE(std::isnan(look.offset));
      } else {
        ASSERT_EQ(std::bit_cast<uint64_t>(look.offset), std::bit_cast<uint64_t>(walk.offset));
      }
    }
  }
}

}  // namespace
}  // namespace tavro
