// Fixed capacities of the engine's tables.
#pragma once

#include "tavro/Input.h"  // kMethodCount: both numberings, MethodIndex and selection flags

namespace tavro {

// The input model's lists (kMaxSoilRows, kMaxCptPoints, ...) are limited
// in tavro/Input.h.
constexpr int kMaxSegments = 500;
constexpr int kMaxLevels = 2 * kMaxSegments;  // top and bottom of every segment
constexpr int kMaxNodes = 500;
constexpr int kNodeArraySize = kMaxNodes + 1;  // node arrays written one past the last node

// Load-transfer curves: the set holds every curve a valid input produces
// (up to one solution curve per results row, i.e. 500), each of up to 90
// points; a generated side curve has 10.
constexpr int kMaxTzCurves = 500;
constexpr int kMaxCurvePoints = 90;
constexpr int kTzCurvePoints = 10;
constexpr int kMaxTipCurvePoints = 50;
constexpr int kTipCurvePoints = 10;

}  // namespace tavro
