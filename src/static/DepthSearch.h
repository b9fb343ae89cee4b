// Locating a depth in the segment table.
#pragma once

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
SegmentPosition LocateSegment(const SegmentTable& seg, double z);

// A top/bottom quantity of every segment read at depth z: linear between the
// top and bottom value of the segment that holds z.
double LevelValueAt(const SegmentTable& seg, const LevelArray<kMaxSegments>& values, double z);

}  // namespace tavro
