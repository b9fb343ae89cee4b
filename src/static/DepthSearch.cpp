#include "static/DepthSearch.h"

#include <algorithm>
#include <cmath>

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
  // Equal segments (the soil state cuts the column in equal steps) put
  // depth z near segment z / height: a guess that the look-up then checks.
  if (ascending_ && accumulated > 0 && std::isfinite(accumulated)) perHeight_ = count_ / accumulated;
}

int SegmentDepths::Bisect(double z, int low, int high) const {
  // The answer lies in [low, low + length); each step keeps the half that
  // holds it, with no branch on the comparison.
  const double* bottom = bottom_.data();
  int length = high - low + 1;
  while (length > 1) {
    const int half = length / 2;
    low += Holds(z, bottom[low + half - 1]) ? 0 : half;
    length -= half;
  }
  return low;
}

SegmentPosition SegmentDepths::Locate(double z) const {
  const double* bottom = bottom_.data();
  const int last = count_ - 1;
  int k = last;  // 0-based; segment N when no segment above it holds z
  if (!ascending_) {
    for (int i = 0; i < last; ++i) {
      if (Holds(z, bottom[i])) {
        k = i;
        break;
      }
    }
  } else if (perHeight_ > 0 && z >= 0 && z * perHeight_ < last) {
    // c never falls, so z - c(j) never rises and Holds turns true at most
    // once. Check the guess g and its neighbours; bisect the rest when the
    // answer lies farther.
    const int g = static_cast<int>(z * perHeight_);
    if (Holds(z, bottom[g])) {
      k = g == 0 || !Holds(z, bottom[g - 1]) ? g : Bisect(z, 0, g - 1);
    } else {
      k = Holds(z, bottom[g + 1]) ? g + 1 : Bisect(z, std::min(g + 2, last), last);
    }
  } else {
    k = Bisect(z, 0, last);
  }
  SegmentPosition position;
  position.segment = k + 1;
  position.top = k > 0 ? bottom[k - 1] : 0.0;
  position.height = height_[static_cast<size_t>(k)];
  position.offset = std::min(z - position.top, position.height);
  return position;
}

double SegmentDepths::LevelValueAt(const LevelArray<kMaxSegments>& values, double z) const {
  return LevelValueAt(values, Locate(z));
}

double SegmentDepths::LevelValueAt(const LevelArray<kMaxSegments>& values, const SegmentPosition& p) {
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
