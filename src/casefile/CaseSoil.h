// The soil profile of a case file: [[layer]] entries (a layer is written as
// a soil row at its top and one at its bottom) or [[soil_row]] entries.
#pragma once

#include <optional>
#include <toml++/toml.h>

#include "casefile/CaseReading.h"
#include "tavro/Input.h"

namespace tavro::casefile {

// Values of [methods] that every layer takes unless it gives its own.
struct SoilDefaults {
  std::optional<double> lrfdFrictionFactor;
  std::optional<double> lrfdBearingFactor;
};

// Reads the soil profile of `root` into in.soil.
void ReadSoil(CaseReading& reading, const toml::table& root, const SoilDefaults& defaults, AnalysisInput& in);

// The unit weight of water that a water table takes off the total unit
// weight below it: pcf, kN/m3.
constexpr double kWaterUnitWeightEnglish = 62.4;
constexpr double kWaterUnitWeightSi = 9.81;

// Splits the soil rows of `in` (total unit weights) at `waterTable`: a row
// pair at its depth where it lies within the soil (the values between two
// rows interpolated), the unit weights below it made effective (total less
// the unit weight of water). Records the depth in in.waterTable. Problems
// go to `reading` (`place` is the water_table key's), and the rows are then
// left as they were.
void SubmergeBelowWaterTable(CaseReading& reading, const Place& place, double waterTable, AnalysisInput& in);

// How many of the engine's working unit of a t-z movement one case-file
// unit is: the engine holds SI movements in m, the case file gives mm.
inline double MovementPerWorkingUnit(int32_t unitSystem) { return unitSystem == kSi ? 1000.0 : 1.0; }

}  // namespace tavro::casefile
