// Standard steel H-pile sections: the HP shapes of the AISC Shapes Database
// (hp-shapes-US.csv and hp-shapes-SI.csv beside this file, with their source
// in README.md), looked up by name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavro::sections {

struct SteelSection {
  std::string name;  // "HP14X73", "HP360X108"
  bool si = false;   // of the SI table (mm, mm2, kg/m); otherwise in, in2, lb/ft
  double weight = 0;
  double steelArea = 0;  // A
  double depth = 0;      // d
  double flangeWidth = 0;
  double webThickness = 0;
  double flangeThickness = 0;
};

// A section's dimensions in the units of a case: lengths in | mm, areas
// in2 | m2 (the units of the input model's perimeter and areas).
struct SectionValues {
  double depth = 0;
  double flangeWidth = 0;
  double webThickness = 0;
  double flangeThickness = 0;
  double boxPerimeter = 0;  // 2 (d + bf)
  double boxArea = 0;       // d x bf: the soil between the flanges plugged
  double steelArea = 0;     // A
};

// Every section, the US table's first.
std::span<const SteelSection> SteelSections();
// The section of `name`, in either table, capitals or not ("hp14x73");
// null when there is none.
const SteelSection* FindSection(std::string_view name);
// The dimensions of `section` in the units of `unitSystem` (kEnglish,
// kSi).
SectionValues ValuesIn(const SteelSection& section, int32_t unitSystem);

}  // namespace tavro::sections
