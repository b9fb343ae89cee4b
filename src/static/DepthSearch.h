// Locating a depth in the segment table.
#pragma once

#include <array>

#include "engine/SegmentTable.h"

namespace tavro {

// The segment that holds depth z: segment 1 when z lies within 1e-6 of the
// bottom of segment 1 or above it; otherwise the first segment j >= 2 whose
// accumulated bottom c(j) = s(1) + ... + s(j) lies within 1e-6 of z or below
// it. A depth below the last segment is held at the bottom of segment N.
struct SegmentPosition {
  int segment = 1;
  double top = 0;     // accumulated top c(j - 1)
  double height = 0;  // s(j) = bottomDepth(j) - topDepth(j)
  double offset = 0;  // z - c(j - 1), at most s(j) below the last segment
};

// The accumulated bottoms c(1..N) of one segment table, summed once in
// segment order (so every c(j) has the digits a walk from the pile head
// gives), for look-ups in log N steps. Build one per table and keep it while
// the table's depths stay as they are; a loop over the nodes builds it
// before the loop.
class SegmentDepths {
 public:
  explicit SegmentDepths(const SegmentTable& seg);

  SegmentPosition Locate(double z) const;
  // A top/bottom quantity of every segment read at depth z: linear between
  // the top and bottom value of the segment that holds z.
  double LevelValueAt(const LevelArray<kMaxSegments>& values, double z) const;
  // The same at a position Locate found: several quantities read at one
  // depth share the look-up.
  static double LevelValueAt(const LevelArray<kMaxSegments>& values, const SegmentPosition& p);

 private:
  // The first segment index k (0-based) in [low, high] that holds z, or
  // high when none above it does; c never falls.
  int Bisect(double z, int low, int high) const;

  int count_ = 1;          // max(N, 1): an empty table is looked up in segment 1
  bool ascending_ = true;  // no height below zero (nor NaN): c never falls
  double perHeight_ = 0;   // segments per unit depth, for a first guess; 0: no guess
  // Entry j - 1 for segment j; only the first count_ entries are written.
  std::array<double, kMaxSegments> height_;
  std::array<double, kMaxSegments> bottom_;  // c(j)
};

// One look-up, summing the heights from the pile head: for a single depth.
SegmentPosition LocateSegment(const SegmentTable& seg, double z);
double LevelValueAt(const SegmentTable& seg, const LevelArray<kMaxSegments>& values, double z);

}  // namespace tavro
