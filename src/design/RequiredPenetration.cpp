#include "design/RequiredPenetration.h"

namespace tavro::design {
namespace {

// The penetration between nodes `above` and `above + 1` where the capacity,
// varying linearly between them, reaches `required`; the capacity at
// `above` lies below it and the one at `above + 1` at or above it.
double Crossing(const std::vector<CapacityPoint>& curve, size_t above, double required) {
  const CapacityPoint& a = curve[above];
  const CapacityPoint& b = curve[above + 1];
  return a.penetration + (required - a.capacity) / (b.capacity - a.capacity) * (b.penetration - a.penetration);
}

}  // namespace

PenetrationReading ReadRequiredPenetration(const std::vector<CapacityPoint>& curve, double required) {
  PenetrationReading reading;
  if (curve.empty()) {
    reading.shortfall = required;
    return reading;
  }
  if (curve.back().capacity < required) {
    reading.shortfall = required - curve.back().capacity;
    return reading;
  }
  // The deepest node that falls short: the answer lies just below it.
  size_t last = curve.size() - 1;
  while (last > 0 && curve[last - 1].capacity >= required) --last;
  reading.penetration = last == 0 ? curve.front().penetration : Crossing(curve, last - 1, required);
  // The first node that reaches it: above the answer there is a dip.
  size_t first = 0;
  while (curve[first].capacity < required) ++first;
  if (first < last) reading.firstReached = first == 0 ? curve.front().penetration : Crossing(curve, first - 1, required);
  return reading;
}

}  // namespace tavro::design
