// The penetration a required capacity asks for, read off a capacity curve.
#pragma once

#include <optional>
#include <vector>

namespace tavro::design {

// One node of a capacity curve: the pile penetrated to `penetration` has
// the capacity `capacity`.
struct CapacityPoint {
  double penetration = 0;
  double capacity = 0;
};

struct PenetrationReading {
  // The shallowest penetration from which the capacity stays at or above
  // the required capacity down to the curve's last node, interpolated
  // linearly between nodes; none when the last node falls short.
  std::optional<double> penetration;
  double shortfall = 0;  // required less the capacity at the last node, when it falls short
  // Where the capacity first reaches the required capacity, when it falls
  // below it again further down so that `penetration` lies below that dip.
  std::optional<double> firstReached;
};

// Reads `curve` (head first, penetrations increasing) for `required`.
PenetrationReading ReadRequiredPenetration(const std::vector<CapacityPoint>& curve, double required);

}  // namespace tavro::design
