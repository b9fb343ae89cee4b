/*
 * Turns raw sounding readings into profile points. OrderByDepth rounds each depth to the
 * millimetre, refuses readings that are too deep or that go upwards, and merges readings that
 * share a depth. ReduceProfile then thins a profile that has more points than the engine holds by
 * averaging over equal depth intervals. ReduceProfile relies on the strictly increasing depths
 * that OrderByDepth produces.
 */
#include "cptimport/ProfileReduction.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "cptimport/DeliveryText.h"

namespace tavro {
namespace {

// Deeper than any cone penetration test, and safe to count in millimetres.
constexpr double kDeepestReading = 10000.0;

}  // namespace

OrderedReadings OrderByDepth(const std::vector<CptReading>& readings, const std::string& file) {
  OrderedReadings result;
  long long previous = 0;
  int previousLine = 0;
  size_t merged = 1;  // readings in the last point
  for (const CptReading& r : readings) {
    // The negated comparison also refuses a NaN depth, and the limit keeps the rounded millimetre
    // count far inside a long long.
    if (!(r.depth <= kDeepestReading)) {
      ThrowCptError(file, r.line, fmt::format("depth {} m is deeper than any sounding", r.depth));
    }
    const long long mm = std::llround(r.depth / kDepthResolution);
    if (!result.points.empty() && mm < previous) {
      ThrowCptError(
          file, r.line,
          fmt::format("depth {} m is above the {} m of line {}: the depths of a sounding "
                      "increase downwards",
                      Fixed(r.depth, 3), Fixed(static_cast<double>(previous) * kDepthResolution, 3), previousLine));
    }
    if (!result.points.empty() && mm == previous) {
      ProfilePoint& last = result.points.back();
      // Incremental mean: readings of 10, 14 and 18 kPa give 10, then 10 + 4/2 = 12, then 12 + 6/3
      // = 14. previousLine keeps the line of the first reading at this depth, so a later error
      // names that line.
      last.qc += (r.qc - last.qc) / static_cast<double>(++merged);  // running mean
      result.repeatedLines.push_back(r.line);
      continue;
    }
    result.points.push_back({static_cast<double>(mm) * kDepthResolution, r.qc});
    merged = 1;
    previous = mm;
    previousLine = r.line;
  }
  return result;
}

ReducedProfile ReduceProfile(const std::vector<ProfilePoint>& points, size_t maxPoints) {
  ReducedProfile result;
  if (points.size() <= maxPoints || maxPoints < 3) {
    result.points = points;
    return result;
  }
  const double top = points.front().depth;
  const double bottom = points.back().depth;
  result.intervals = maxPoints - 2;
  result.intervalWidth = (bottom - top) / static_cast<double>(result.intervals);
  result.points.push_back(points.front());
  size_t first = 1;  // first reading of the current interval
  while (first + 1 < points.size()) {
    const auto intervalOf = [&](size_t k) {
      // Example: maxPoints 5 gives 3 intervals. Depths 0 to 9 m in 1 m steps put the readings at
      // 1-2 m in interval 0, 3-5 m in 1 and 6-8 m in 2, so five points come out, at 0, 1, 4, 7 and
      // 9 m.
      const double at = (points[k].depth - top) / (bottom - top) * static_cast<double>(result.intervals);
      return std::min(result.intervals - 1, static_cast<size_t>(std::max(0.0, at)));
    };
    const size_t interval = intervalOf(first);
    size_t end = first;  // one past the interval's last reading
    double sum = 0;
    while (end + 1 < points.size() && intervalOf(end) == interval) sum += points[end++].qc;
    const size_t count = end - first;
    result.points.push_back({points[first + (count - 1) / 2].depth, sum / static_cast<double>(count)});
    first = end;
  }
  result.points.push_back(points.back());
  return result;
}

}  // namespace tavro
