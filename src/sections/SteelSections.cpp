/*
 * Parses the two embedded HP-shape tables into one list built on first use, US rows before SI
 * rows, finds a section by name ignoring case, and converts a section's dimensions into a case's
 * unit system. Lookups return pointers into that static list, so they stay valid for the rest of
 * the program.
 */
#include "sections/SteelSections.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tavro/Input.h"

namespace tavro::sections {
namespace {

#include "sections/SectionTables.inc"

constexpr double kMmPerIn = 25.4;

// The whole field must be a number. Spaces, an empty field or trailing text throw, and the throw
// leaves the first call of SteelSections.
double Number(std::string_view text) {
  double value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
    throw std::logic_error("section table: not a number: " + std::string(text));
  }
  return value;
}

// The rows of one table: label, W, A, d, bf, tw, tf after a header line.
void ReadTable(std::string_view text, bool si, std::vector<SteelSection>& sections) {
  bool header = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines are skipped before the flag is consumed, so the header is the first non-empty
    // line; std::exchange returns true once and leaves the flag false.
    if (line.empty() || std::exchange(header, false)) continue;
    std::vector<std::string_view> fields;
    for (size_t comma; (comma = line.find(',')) != std::string_view::npos; line.remove_prefix(comma + 1)) {
      fields.push_back(line.substr(0, comma));
    }
    fields.push_back(line);
    if (fields.size() != 7) throw std::logic_error("section table: a row of " + std::to_string(fields.size()) + " fields");
    sections.push_back({std::string(fields[0]), si, Number(fields[1]), Number(fields[2]), Number(fields[3]),
                        Number(fields[4]), Number(fields[5]), Number(fields[6])});
  }
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    // The cast to unsigned char keeps std::toupper's argument in its defined range for bytes above
    // 127.
    if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k]))) return false;
  }
  return true;
}

}  // namespace

std::span<const SteelSection> SteelSections() {
  static const std::vector<SteelSection> sections = [] {
    std::vector<SteelSection> all;
    ReadTable(kSectionTableUs, false, all);
    ReadTable(kSectionTableSi, true, all);
    return all;
  }();
  return sections;
}

const SteelSection* FindSection(std::string_view name) {
  for (const SteelSection& section : SteelSections()) {
    // The scan follows table order, so a name found in both tables resolves to the US row.
    if (SameName(section.name, name)) return &section;
  }
  return nullptr;
}

SectionValues ValuesIn(const SteelSection& s, int32_t unitSystem) {
  // Lengths and areas (in2 or mm2, and d x bf in the same) of the table in
  // the case's units.
  const bool toSi = unitSystem == kSi;
  // Example: a 10 in depth read for an SI case becomes 254 mm, and a 20 in2 area becomes 20 ×
  // 645.16 × 1e-6 ≈ 0.0129 m2.
  const double length = s.si == toSi ? 1.0 : toSi ? kMmPerIn : 1.0 / kMmPerIn;
  const double area = toSi ? (s.si ? 1e-6 : kMmPerIn * kMmPerIn * 1e-6) : (s.si ? 1.0 / (kMmPerIn * kMmPerIn) : 1.0);
  SectionValues v;
  v.depth = s.depth * length;
  v.flangeWidth = s.flangeWidth * length;
  v.webThickness = s.webThickness * length;
  v.flangeThickness = s.flangeThickness * length;
  v.boxPerimeter = 2 * (s.depth + s.flangeWidth) * length;
  v.boxArea = s.depth * s.flangeWidth * area;
  v.steelArea = s.steelArea * area;
  return v;
}

}  // namespace tavro::sections
