// Numeric conventions shared by every computation.
#pragma once

namespace tavro {

// The decimal constants and chart values of the computation are the
// single-precision values of their decimals, widened to double: sp(0.8f) is
// 0.800000011920929. Exact integers (12, 144, 1000) and comparison
// tolerances (1e-6, ...) are written as plain doubles.
constexpr double sp(float value) { return static_cast<double>(value); }

// Degrees to radians as the methods convert friction and interface angles.
constexpr double kDegreesPerRadian = 57.295799255371094;  // sp(57.2958f)

// Sentinel carried by a maximum unit friction or end bearing left 0 in the
// input: no limit.
constexpr double kNoLimit = 9999999.0;

// Depth comparisons.
constexpr double kDepthTolerance = 1e-6;

}  // namespace tavro
