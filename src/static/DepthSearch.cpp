#include "static/DepthSearch.h"

#include <algorithm>

namespace tavro {

SegmentPosition LocateSegment(const SegmentTable& seg, double z) {
  SegmentPosition position;
  const int n = std::max(seg.segmentCount, 1);
  double accumulated = 0;
  for (int j = 1; j <= n; ++j) {
    const double height = seg.bottomDepth(j) - seg.topDepth(j);
    const double top = accumulated;
    accumulated += height;
    if (z - accumulated <= 1e-6 || j == n) {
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
  const SegmentPosition p = LocateSegment(seg, z);
  const double top = values(1, p.segment);
  const double bottom = values(2, p.segment);
  if (p.height == 0) return top;
  return top + (bottom - top) / p.height * p.offset;
}

}  // namespace tavro
