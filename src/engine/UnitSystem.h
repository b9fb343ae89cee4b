// Fixed-width unit labels printed beside numbers in the report.
#pragma once

#include <string>

namespace tavro {

constexpr int kEnglishUnits = 1;
constexpr int kSiUnits = 2;

// Small lengths (in or mm) per length unit (ft or m), and small-length
// areas (in2 or mm2) per area unit (ft2 or m2).
constexpr double SmallLengthsPerLength(int unitSystem) { return unitSystem == kEnglishUnits ? 12.0 : 1000.0; }
constexpr double SmallAreasPerArea(int unitSystem) { return unitSystem == kEnglishUnits ? 144.0 : 1e6; }

struct UnitLabels {
  std::string length;       // "FT." / "M. "
  std::string smallLength;  // "IN." / "MM."
  std::string force;        // "KIP" / "KN."
  std::string stress;       // "KSF" / "KPA"
  std::string unitWeight;   // "LB/FT^3" / "KN/M^3 "
  std::string area;         // "IN2" / "M2 "
  std::string modulus;      // "PSI" / "KPA"; set by the input echo
};

}  // namespace tavro
