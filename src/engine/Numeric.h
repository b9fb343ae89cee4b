// Numeric conventions shared by every computation.
#pragma once

namespace tavro {

// The decimal constants and chart values of the computation are the
// single-precision values of their decimals, widened to double: sp(0.8f) is
// 0.800000011920929. Exact integers (12, 144, 1000) and comparison
// tolerances (1e-6, ...) are written as plain doubles.
constexpr double sp(float value) { return static_cast<double>(value); }

// The engine's fixed constants, each the single-precision value of the
// decimal the computation has always used. Where two roundings of the same
// quantity are used, each keeps its own: the printed digits depend on it.

// Pi to five decimals: the shaft perimeter and the end area of the static
// and CPT-based methods.
constexpr double kPi = sp(3.14159f);
// Pi to four decimals: the shaft area of the load-transfer elements and the
// equivalent diameter of a non-circular section from its perimeter.
constexpr double kPiFourDecimals = sp(3.1416f);
// Pi in full single precision: the batter angle in radians.
constexpr double kPiSingle = sp(3.14159265f);
// A quarter of pi to four decimals: the section area of the derived input
// and of the load-transfer elements; to seven decimals: the tip and wall
// areas and the pile weight of the static methods.
constexpr double kQuarterPi = sp(0.7854f);
constexpr double kQuarterPiSevenDecimals = sp(0.7853975f);

// Degrees to radians as the methods convert friction and interface angles,
// and the taper angle's radians per degree.
constexpr double kDegreesPerRadian = 57.295799255371094;  // sp(57.2958f)
constexpr double kRadiansPerDegree = sp(0.01745f);

// Unit conversions.
constexpr double kMillimetresPerInch = sp(25.4f);
constexpr double kMetresPerInch = sp(0.0254f);
constexpr double kInchesPerMetre = sp(39.37f);
constexpr double kMetresPerMillimetre = sp(0.001f);
constexpr double kKpaPerKsf = sp(47.88f);
// The API RP 2A friction and end-bearing limits, given in ksf, convert to
// kPa with 47.8.
constexpr double kKpaPerKsfApiLimit = sp(47.8f);
constexpr double kKpaPerPsi = sp(6.8948f);
constexpr double kPsfPerKpa = sp(20.89f);

// Sentinel carried by a maximum unit friction or end bearing left 0 in the
// input: no limit.
constexpr double kNoLimit = 9999999.0;

// Depth comparisons.
constexpr double kDepthTolerance = 1e-6;

}  // namespace tavro
