// The two rules that turn a sounding's readings into a profile the engine
// takes: depths that strictly increase, and at most as many points as the
// engine's CPT profile holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cptimport/CptRecord.h"

namespace tavro {

struct ProfilePoint {
  double depth = 0;  // m
  double qc = 0;     // kPa
};

// Depths are compared at this resolution (m): the profile writes depths
// to 0.001 m or 0.001 ft, and a millimetre is below the resolution of any
// cone's depth measurement.
constexpr double kDepthResolution = 0.001;

struct OrderedReadings {
  std::vector<ProfilePoint> points;  // depths rounded to kDepthResolution, strictly increasing
  std::vector<int> repeatedLines;    // readings merged into the one above them
};

// Depth order: readings are taken in file order with their depths rounded
// to the millimetre. A reading at the depth of the reading before it (a
// cone that stood still while it was logging) is merged with it: one
// point, the mean of their cone resistances. A reading above the one
// before it is refused with both line numbers: a sounding does not go up,
// and a file that says so holds an error (two pushes run together, a
// wrong sign) that the engineer must see.
OrderedReadings OrderByDepth(const std::vector<CptReading>& readings, const std::string& fileName);

struct ReducedProfile {
  std::vector<ProfilePoint> points;
  size_t intervals = 0;      // 0 when the profile was short enough as it was
  double intervalWidth = 0;  // m
};

// Reduction to at most `maxPoints` (at least 3) points. A longer profile
// keeps its first and last readings as they are; the depth range between
// them is cut into maxPoints - 2 equal intervals, and the readings strictly
// between the first and the last in each interval become one point: the
// mean of their cone resistances at the depth of their middle reading.
// Averaging over equal depth intervals is how a designer smooths a
// profile; taking the middle reading's depth keeps the points at depths
// the cone read, in strictly increasing order. An interval without a
// reading gives no point, so a gap in the sounding stays a gap.
ReducedProfile ReduceProfile(const std::vector<ProfilePoint>& points, size_t maxPoints);

}  // namespace tavro
