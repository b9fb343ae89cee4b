/*
 * Fills an H-pile's geometry from a named steel section. SectionReader reads pile.section_tip_area
 * and pile.section, and looks the name up in the section table. It sets the perimeter, tip area
 * and cross-section area from the section's values in the case's unit system. A value the case
 * gives itself is kept instead, with a note. Fill and the pile-type check read model fields set
 * from the pile table's own keys, so those must already be in the model. A closing note shows what
 * the section gave and what the analysis takes.
 */
#include "casefile/CaseSection.h"

#include <string>
#include <vector>

#include "casefile/CaseKeys.h"
#include "sections/SteelSections.h"

namespace tavro::casefile {
namespace {

constexpr int32_t kHPile = 6;
constexpr int32_t kBox = 1;
constexpr int32_t kSectionAreaGiven = 1;

Place PlaceOf(const toml::node& node, const std::string& key) {
  return {static_cast<int>(node.source().begin.line), static_cast<int>(node.source().begin.column), key};
}

class SectionReader {
 public:
  SectionReader(CaseReading& reading, const toml::table& pile, AnalysisInput& in) : r_(reading), pile_(pile), in_(in) {}

  void Read() {
    // The tip-area choice is read and remembered before the section, so that it is checked even
    // when no section is named.
    const toml::node* areaNode = pile_.get("section_tip_area");
    const CaseKey& areaKey = *FindKey("pile", "section_tip_area");
    std::optional<int32_t> tipArea;
    if (areaNode != nullptr) {
      r_.Remember("sectionTipArea", 0, areaNode->source(), areaKey.Path());
      tipArea = r_.Choice(*areaNode, areaKey, areaKey.Path());
    }
    const toml::node* nameNode = pile_.get("section");
    if (nameNode == nullptr) {
      if (areaNode != nullptr) {
        r_.Add(areaNode->source(), areaKey.Path(),
               "chooses the tip area of a section named by pile.section; without one, give tip_area alone");
      }
      return;
    }
    const CaseKey& key = *FindKey("pile", "section");
    r_.Remember("section", 0, nameNode->source(), key.Path());
    const auto name = r_.Text(*nameNode, key, key.Path());
    // Text has already reported why the name was refused.
    if (!name) return;
    const sections::SteelSection* section = sections::FindSection(*name);
    if (section == nullptr) {
      std::vector<std::string_view> names;
      for (const sections::SteelSection& s : sections::SteelSections()) names.push_back(s.name);
      const std::string nearest = NearestName(*name, names);
      r_.Add(nameNode->source(), key.Path(),
             "\"" + *name + "\" is not an HP section of the table" +
                 (nearest.empty() ? "" : "; did you mean \"" + nearest + "\"?") + " (docs/case-file.md lists them)");
      return;
    }
    // Only an explicit type key is checked; with no type key, no problem is added here.
    if (pile_.get("type") != nullptr && in_.pileType != kHPile) {
      r_.Add(nameNode->source(), key.Path(), "an HP section is an H-pile: give type = \"h_pile\"");
    }
    in_.section = section->name;
    const sections::SectionValues v = CaseSectionValues(*section, r_.units());
    // With neither a tip-area choice nor a tip_area of its own, both candidate areas are shown so
    // that the case can pick one.
    if (!tipArea && pile_.get("tip_area") == nullptr) {
      r_.Missing(PlaceOf(*nameNode, areaKey.Path()), areaKey,
                 "the tip area of " + section->name + " is its box (" + NumberText(v.boxArea) + " " + AreaUnit() +
                     ") or its steel area (" + NumberText(v.steelArea) + " " + AreaUnit() + "): choose one");
    }
    if (tipArea) in_.sectionTipArea = *tipArea;
    Fill("perimeter", &AnalysisInput::perimeter, v.boxPerimeter, "box perimeter");
    if (tipArea) {
      // The box choice takes the box area; any other code takes the steel area.
      const bool box = *tipArea == kBox;
      Fill("tip_area", &AnalysisInput::tipArea, box ? v.boxArea : v.steelArea, box ? "box area" : "steel area");
    }
    Fill("cross_section_area", &AnalysisInput::crossSectionArea, v.steelArea, "steel area");
    // A section_area option other than "given" is kept, with a note; with no section_area key,
    // "given" is set so the steel area is used.
    if (const toml::node* given = pile_.get("section_area")) {
      if (in_.areaOption != kSectionAreaGiven) {
        r_.Note(PlaceOf(*given, "pile.section_area"),
                "\"" + std::string(ChoiceNameOf(FindKey("pile", "section_area")->choices, in_.areaOption)) +
                    "\" is taken instead of \"given\", the " + section->name + " steel area");
      }
    } else {
      in_.areaOption = kSectionAreaGiven;
    }
    // What the section gives, on the console: an H-pile by its section.
    const std::string length = r_.units() == kSi ? " mm" : " in";
    const auto area = [&](double value) { return NumberText(value) + " " + AreaUnit(); };
    r_.Note(PlaceOf(*nameNode, key.Path()),
            section->name + ", an H-pile " + NumberText(v.depth) + " x " + NumberText(v.flangeWidth) + length +
                ": box perimeter " + NumberText(v.boxPerimeter) + length + ", box area " + area(v.boxArea) +
                ", steel area " + area(v.steelArea) + "; the analysis takes the perimeter " +
                NumberText(in_.perimeter) + length + ", the tip area " + area(in_.tipArea) +
                " and the cross-section area " + area(in_.crossSectionArea));
  }

 private:
  std::string AreaUnit() const { return r_.units() == kSi ? "m2" : "in2"; }

  // The table's value of a key, or the case's beside it with a note when
  // it differs.
  void Fill(const char* name, double AnalysisInput::*field, double tableValue, const char* what) {
    const toml::node* given = pile_.get(name);
    if (given == nullptr) {
      in_.*field = tableValue;
      return;
    }
    // Exact equality; since the table values are kept to 12 digits, a value copied from the table
    // as shown compares equal.
    if (in_.*field == tableValue) return;
    const CaseKey& key = *FindKey("pile", name);
    const std::string unit(key.Unit(r_.units()));
    r_.Note(PlaceOf(*given, key.Path()), NumberText(in_.*field) + " " + unit + " is taken instead of the " + in_.section +
                                             " table's " + what + ", " + NumberText(tableValue) + " " + unit);
  }

  CaseReading& r_;
  const toml::table& pile_;
  AnalysisInput& in_;
};

}  // namespace

// Each of the seven values is kept to 12 significant digits, so they compare and print as written.
sections::SectionValues CaseSectionValues(const sections::SteelSection& section, int32_t unitSystem) {
  sections::SectionValues v = sections::ValuesIn(section, unitSystem);
  for (double* value : {&v.depth, &v.flangeWidth, &v.webThickness, &v.flangeThickness, &v.boxPerimeter, &v.boxArea,
                        &v.steelArea}) {
    *value = TwelveDigits(*value);
  }
  return v;
}

// With no pile table, the model is left as it is.
void ReadSection(CaseReading& reading, const toml::table* pile, AnalysisInput& in) {
  if (pile != nullptr) SectionReader(reading, *pile, in).Read();
}

}  // namespace tavro::casefile
