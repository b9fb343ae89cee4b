// The required penetration read off a capacity curve: linear between nodes,
// below the last dip, and the shortfall where the tip falls short.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "design/RequiredPenetration.h"

namespace tavro::design {
namespace {

// Capacities at penetrations 0, 1, 2, ...
std::vector<CapacityPoint> Curve(const std::vector<double>& capacities) {
  std::vector<CapacityPoint> curve;
  for (size_t k = 0; k < capacities.size(); ++k) curve.push_back({static_cast<double>(k), capacities[k]});
  return curve;
}

struct Case {
  const char* what;
  std::vector<double> capacities;
  double required;
  std::optional<double> penetration;
  double shortfall;
  std::optional<double> firstReached;
};

TEST(RequiredPenetration, ReadsTheCurveAsADesignerDoes) {
  const Case cases[] = {
      {"between two nodes", {0, 100, 300, 500}, 200, 1.5, 0, std::nullopt},
      {"on a node", {0, 100, 300, 500}, 300, 2.0, 0, std::nullopt},
      {"a level stretch at the required value", {0, 200, 200, 200}, 200, 1.0, 0, std::nullopt},
      {"not reached at the tip", {0, 100, 300, 450}, 500, std::nullopt, 50, std::nullopt},
      // Reached at 1.5, lost again at 3.5 (the tip in a softer layer), for good from 4.2.
      {"a dip moves the answer below it", {0, 100, 300, 250, 150, 400}, 200, 4.0 + 50.0 / 250.0, 0, 1.5},
      {"a dip that never falls below it", {0, 100, 300, 250, 400}, 200, 1.5, 0, std::nullopt},
      {"a dip below the required value at the tip", {0, 300, 100}, 200, std::nullopt, 100, std::nullopt},
      {"the whole pile carries it", {250, 300}, 200, 0.0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PenetrationReading reading = ReadRequiredPenetration(Curve(c.capacities), c.required);
    ASSERT_EQ(reading.penetration.has_value(), c.penetration.has_value());
    if (c.penetration) {
      EXPECT_DOUBLE_EQ(*reading.penetration, *c.penetration);
    }
    EXPECT_DOUBLE_EQ(reading.shortfall, c.shortfall);
    ASSERT_EQ(reading.firstReached.has_value(), c.firstReached.has_value());
    if (c.firstReached) {
      EXPECT_DOUBLE_EQ(*reading.firstReached, *c.firstReached);
    }
  }
}

}  // namespace
}  // namespace tavro::design
