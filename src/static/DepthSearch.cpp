#include "static/DepthSearch.h"

#include <algorithm>

namespace tavro {
namespace {

// Whether segment j holds depth z once the segments above it did not.
bool Holds(double z, double accumulatedBottom) { return z - accumulatedBottom <= 1e-6; }

}  // namespace

SegmentDepths::SegmentDepths(const SegmentTable& seg) : count_(std::max(seg.segmentCount, 1)) {
  double accumulated = 0;
  for (int j = 1; j <= count_; ++j) {
    const double height = seg.bottomDepth(j) - seg.topDepth(j);
    accumulated += height;
    height_(j) = height;
    bottom_(j) = accumulated;
    if (!(height >= 0)) ascending_ = false;
  }
}

SegmentPosition SegmentDepths::Locate(double z) const {
  int j = count_;
  if (ascending_) {
    // c never falls, so z - c(j) never rises and Holds turns true at most
    // once: the first j where it does, by bisection.
    int low = 1;
    int high = count_;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (Holds(z, bottom_(middle))) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    j = low;
  } else {
    for (int k = 1; k < count_; ++k) {
      if (Holds(z, bottom_(k))) {
        j = k;
        break;
      }
    }
  }
  SegmentPosition position;
  position.segment = j;
  position.top = j > 1 ? bottom_(j - 1) : 0.0;
  position.height = height_(j);
  position.offset = std::min(z - position.top, position.height);
  return position;
}

double SegmentDepths::LevelValueAt(const LevelArray<kMaxSegments>& values, double z) const {
  const SegmentPosition p = Locate(z);
  const double top = values(1, p.segment);
  const double bottom = values(2, p.segment);
  if (p.height == 0) return top;
  return top + (bottom - top) / p.height * p.offset;
}

SegmentPosition LocateSegment(const SegmentTable& seg, double z) {
  SegmentPosition position;
  const int n = std::max(seg.segmentCount, 1);
  double accumulated = 0;
  for (int j = 1; j <= n; ++j) {
    const double height = seg.bottomDepth(j) - seg.topDepth(j);
    const double top = accumulated;
    accumulated += height;
    if (Holds(z, accumulated) || j == n) {
      position.segment = j;
      position.top = top;
      position.height = height;
      position.offset = std::min(z - top, height);
      return position;
    }
  }
  return position;
}

double LevelValueAt(const SegmentTable& seg, const LevelArray<kMaxSegments>& values, double z) {
  return SegmentDepths(seg).LevelValueAt(values, z);
}

}  // namespace tavro
