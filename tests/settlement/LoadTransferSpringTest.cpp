#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/TzCurve.h"
#include "settlement/LoadTransferSpring.h"

namespace tavro::test {
namespace {

// The transfer of a t-z curve by its definition, walked point by point from
// the first: at the first point at or beyond z, linear from the point
// before it (0 before the first point), the last transfer beyond the last
// point.
double WalkedTransfer(const TzCurve& curve, double z) {
  const int n = curve.pointCount;
  for (int p = 1; p <= n; ++p) {
    const double zp = curve.movement(p);
    if (z < zp) {
      if (p == 1) return 0;
      const double z0 = curve.movement(p - 1);
      const double t0 = curve.transfer(p - 1);
      return t0 + (z - z0) * (curve.transfer(p) - t0) / (zp - z0);
    }
    if (z == zp || p == n) return curve.transfer(p);
  }
  return 0;
}

// Rising curves as the engine builds them, and curves whose movements stay
// level or fall back (a negative factor on z gives those), read at every
// point, between points, beyond both ends and at values that are no
// numbers: the result must be the walk's, bit for bit.
TEST(LoadTransferSpring, TransferIsTheWalkOverThePoints) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> step(-0.2, 1.0);
  auto curve = std::make_unique<TzCurve>();
  for (int shape = 0; shape < 400; ++shape) {
    const int n = 1 + shape % 12;
    curve->pointCount = n;
    double movement = shape % 3 == 0 ? 0.0 : step(random);
    for (int p = 1; p <= n; ++p) {
      curve->movement(p) = movement;
      curve->transfer(p) = 10 * step(random);
      movement += shape % 4 == 0 ? 0.25 : shape % 5 == 0 ? 0.0 : step(random);
    }
    std::vector<double> depths = {-1.0, 0.0, -0.0, 1e9, std::numeric_limits<double>::quiet_NaN()};
    for (int p = 1; p <= n; ++p) {
      const double at = curve->movement(p);
      depths.insert(depths.end(), {at, std::nextafter(at, -1e9), std::nextafter(at, 1e9), at + 0.01, at - 0.01});
    }
    for (const double z : depths) {
      const double expected = WalkedTransfer(*curve, z);
      const double actual = TransferAt(*curve, z);
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << "shape " << shape << ", z " << z;
      } else {
        EXPECT_EQ(std::bit_cast<uint64_t>(actual), std::bit_cast<uint64_t>(expected)) << "shape " << shape << ", z " << z;
      }
    }
  }
  curve->pointCount = 0;
  EXPECT_EQ(TransferAt(*curve, 1.0), 0.0);
}

}  // namespace
}  // namespace tavro::test
