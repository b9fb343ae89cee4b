/*
 * Maps free-text unit labels to factors into m and kPa: a label is normalised with NormalisedUnit,
 * then looked up by exact match in a small table of lengths or one of stresses.
 */
#include "cptimport/DeliveryUnits.h"

#include <array>
#include <cctype>
#include <utility>

namespace tavro {
namespace {

struct UnitFactor {
  std::string_view unit;  // normalised
  double factor;
};

// Lengths to m.
constexpr std::array<UnitFactor, 7> kLengths{
    {{"m", 1.0}, {"meter", 1.0}, {"metre", 1.0}, {"cm", 0.01}, {"mm", 0.001}, {"ft", 0.3048}, {"feet", 0.3048}}};

// Stresses to kPa: MPa = MN/m2 = N/mm2; kPa = kN/m2; Pa = N/m2; bar.
constexpr std::array<UnitFactor, 8> kStresses{{{"mpa", 1000.0},
                                               {"mn/m2", 1000.0},
                                               {"n/mm2", 1000.0},
                                               {"kpa", 1.0},
                                               {"kn/m2", 1.0},
                                               {"pa", 0.001},
                                               {"n/m2", 0.001},
                                               {"bar", 100.0}}};

template <size_t N>
std::optional<double> Lookup(const std::array<UnitFactor, N>& table, std::string_view unit) {
  // Both sides compare normalised, so the table keys are written lower case without blanks:
  // "MN/m²" and "MN / m^2" both reach "mn/m2".
  const std::string normal = NormalisedUnit(unit);
  for (const UnitFactor& entry : table) {
    if (entry.unit == normal) return entry.factor;
  }
  return std::nullopt;
}

}  // namespace

std::string NormalisedUnit(std::string_view unit) {
  std::string text(unit);
  const size_t open = text.find('(');
  // Only the first parenthesised part is removed, up to its ')' or to the end when it is unclosed:
  // "MPa (megaPascal)" leaves "MPa ", then "mpa".
  if (open != std::string::npos) {
    const size_t close = text.find(')', open);
    text.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
  }
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    // The UTF-8 pair C2 B2 is tested first so its second byte is not read again as the ISO-8859-1
    // ² byte.
    if (byte == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) == 0xB2) {
      out += '2';  // UTF-8 ²
      ++k;
    } else if (byte == 0xB2) {
      out += '2';  // ISO-8859-1 ²
    } else if (text[k] == '^') {
      continue;
    } else if (!std::isspace(byte)) {
      out += static_cast<char>(std::tolower(byte));
    }
  }
  return out;
}

std::optional<double> MetresPer(std::string_view unit) { return Lookup(kLengths, unit); }

std::optional<double> KilopascalsPer(std::string_view unit) { return Lookup(kStresses, unit); }

}  // namespace tavro
