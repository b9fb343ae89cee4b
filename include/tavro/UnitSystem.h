// Fixed-width unit labels printed beside numbers in the report.
#pragma once

#include <string>

namespace tavro {

constexpr int kEnglishUnits = 1;
constexpr int kSiUnits = 2;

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
