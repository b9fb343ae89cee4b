#include "static/DepthSearch.h"

#include <algorithm>

namespace tavro {
namespace {

// Whether segment j holds depth z once the segments above it did not.
bool Holds(double z, double accumulatedBottom) { return z - accumulatedBottom <= 1e-6; }

}  // namespace

SegmentDepths::SegmentDepths(const SegmentTable& seg) : count_(std::max(seg.segmentCount, 1)) {
  double accumulated = 0;
  for (int j = 1; j <= count_; ++j) {  // the table refuses a count beyond its capacity here
    const double height = seg.bottomDepth(j) - seg.topDepth(j);
    accumulated += height;
    height_[static_cast<size_t>(j - 1)] = height;
    bottom_[static_cast<size_t>(j - 1)] = accumulated;
    if (!(height >= 0)) ascending_ = false;
  }
}

SegmentPosition SegmentDepths::Locate(double z) const {
  const double* bottom = bottom_.data();
  int j = count_;  // 1-based; segment N when no segment above it holds z
  if (ascending_) {
    // c never falls, so z - c(j) never rises and Holds turns true at most
    // once: the first j where it does (or N), by bisection. The answer lies
    // in [low, low + length); each step keeps the half that holds it, with
    // no branch on the comparison.
    int low = 0;
    int length = count_;
    while (length > 1) {
      const int half = length / 2;
      low += Holds(z, bottom[low + half - 1]) ? 0 : half;
      length -= half;
    }
    j = low + 1;
  } else {
    for (int k = 0; k + 1 < count_; ++k) {
      if (Holds(z, bottom[k])) {
        j = k + 1;
        break;
      }
    }
  }
  SegmentPosition position;
  position.segment = j;
  position.top = j > 1 ? bottom[j - 2] : 0.0;
  position.height = height_[static_cast<size_t>(j - 1)];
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
