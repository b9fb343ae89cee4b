// Writing the input model as a case file: the declared keys, table by table,
// with the unit of every value in a comment beside it. A key at its default
// is left out, a key the case must give is always written. Soil rows that
// come as top and bottom pairs are written as layers; any others as
// explicit soil rows, with a comment saying why.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "casefile/CaseFile.h"
#include "casefile/CaseKeys.h"
#include "casefile/CaseReading.h"
#include "casefile/CaseSoil.h"
#include "casefile/CaseSection.h"

namespace tavro::casefile {
namespace {

// Column of the comments beside the values.
constexpr size_t kCommentColumn = 40;

// Equal values with the same sign, so 0 and -0 differ. NaN never matches anything, itself
// included, so a NaN value never counts as a key's default and is always written.
bool Same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// The shortest text that reads back to `value`: fixed-point from 1e-4 to
// below 1e7 (300000, 0.025), otherwise with an exponent as a person writes
// it (2.9e7, 1.5e-5).
std::string Number(double value) {
  // A negative zero is written with a decimal point so that its sign is kept. The general path
  // below would give "-0".
  if (value == 0 && std::signbit(value)) return "-0.0";
  const double magnitude = std::fabs(value);
  // Zero and magnitudes in [1e-4, 1e7) take fixed notation, so 300000 gives "300000". Anything
  // else takes scientific notation, so 2.9e7 gives "2.9e+07" before the exponent is trimmed below.
  const bool fixed = value == 0 || (magnitude >= 1e-4 && magnitude < 1e7);
  char buffer[64];
  // std::to_chars with no precision gives the shortest digits that read back to the same double in
  // the chosen format. The string is built from the start of the buffer up to the end pointer it
  // returns.
  std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                         fixed ? std::chars_format::fixed : std::chars_format::scientific)
                               .ptr);
  // Trims the exponent to the way a person writes it. For "1.5e-05": the 'e' is at 3 and the sign
  // at 4, so digits becomes 5. The zero at 5 is skipped, leaving "1.5e" + "-" + "5" = "1.5e-5".
  // The `digits + 1` bound keeps at least one digit, so "1e+00" gives "1e0".
  const size_t e = text.find('e');
  if (e != std::string::npos) {
    size_t digits = e + 1;
    const bool negative = text[digits] == '-';
    if (text[digits] == '+' || negative) ++digits;
    while (digits + 1 < text.size() && text[digits] == '0') ++digits;
    text = text.substr(0, e + 1) + (negative ? "-" : "") + text.substr(digits);
  }
  return text;
}

// A TOML basic string. Bytes that are not UTF-8 (a title written in a
// Windows code page) are taken as Latin-1 characters.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    // The length of the UTF-8 sequence is read from the lead byte: 0xxxxxxx gives 1, 110xxxxx
    // gives 2, 1110xxxx gives 3 and 11110xxx gives 4. A continuation byte or any other lead gives
    // 0.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Each following byte must exist and have the form 10xxxxxx. Otherwise the lead byte is
    // treated as a lone Latin-1 character by setting length to 0.
    for (size_t j = 1; j < length; ++j) {
      if (k + j >= text.size() || (static_cast<unsigned char>(text[k + j]) >> 6) != 0x2) length = 0;
    }
    // The quote and the backslash are the two characters that a TOML basic string must escape with
    // a backslash.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (length == 0 && c >= 0x80) {
      out += static_cast<char>(0xC0 | (c >> 6));  // the Latin-1 character in UTF-8
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x20 || c == 0x7F || length == 0) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      out += escaped;
    } else {
      // A valid sequence is copied whole. The loop index then skips its continuation bytes.
      out.append(text, k, length);
      k += length - 1;
    }
  }
  return out + "\"";
}

// Builds the case text in out_ from the input model, which it holds by reference, so the model
// must outlive the writer. Values that the file cannot express are collected in problems_. Each
// writer is used for one Write call.
class CaseWriter {
 public:
  explicit CaseWriter(const AnalysisInput& in) : in_(in) {}

  // Tables are written in a fixed order. [methods] must come before the soil entries, because
  // CommonFactor sets commonFriction_ and commonBearing_ there, and SoilEntry reads them.
  std::string Write(const std::string& cptFile, const CptProfile& cpt) {
    const bool si = in_.unitSystem == kSi;
    out_ += "# tavro case file: one analysis of the axial capacity and settlement of a driven pile.\n";
    out_ += si ? "# Units: SI (lengths m, diameters mm, stresses kPa, unit weights kN/m3, modulus kPa).\n"
               : "# Units: English (lengths ft, diameters in, stresses psf, unit weights pcf, modulus psi).\n";
    out_ += "# Every key is described in docs/case-file.md.\n";
    PlainTable("analysis");
    PlainTable("pile");
    PlainTable("methods");
    Soil();
    LoadTransfer();
    Settlement();
    // When a CPT file name is given, the inline points are not written. A profile with no points
    // writes no [cpt] table at all.
    if (!cptFile.empty()) {
      Header("cpt");
      Line("file", Quoted(cptFile), "CPT profile file, relative to this file");
    } else if (!cpt.points.empty()) {
      InlineCpt(cpt);
    }
    PlainTable("output");
    Design();
    // Every refusal is gathered first and thrown together, so one error reports all of them. The
    // text built so far is then dropped.
    if (!problems_.empty()) throw CaseFileError(std::move(problems_));
    return out_;
  }

 private:
  // The profile as two lists, eight values to a line, each value the
  // shortest text that reads back to the same number.
  void InlineCpt(const CptProfile& cpt) {
    Header("cpt");
    // Writes one list per CptPoint member, chosen by pointer to member. The unit comes from the
    // declared "cpt" key of the same name.
    const auto list = [&](std::string_view name, double CptPoint::*value) {
      const CaseKey& key = *FindKey("cpt", name);
      out_ += std::string(name) + " = [  # " + Unit(key) + "\n";
      // Values are written eight to a line, so 20 points give lines of 8, 8 and 4. Each value ends
      // with a comma, including the last, which TOML arrays allow.
      for (size_t k = 0; k < cpt.points.size(); k += 8) {
        std::string line = " ";
        for (size_t j = k; j < std::min(k + 8, cpt.points.size()); ++j) line += " " + Number(cpt.points[j].*value) + ",";
        out_ += line + "\n";
      }
      out_ += "]\n";
    };
    list("depth", &CptPoint::depth);
    list("cone_resistance", &CptPoint::coneResistance);
  }

  void Header(std::string_view table) { out_ += "\n[" + std::string(table) + "]\n"; }

  void Line(std::string_view name, const std::string& value, const std::string& comment) {
    std::string line = std::string(name) + " = " + value;
    if (!comment.empty()) {
      // Pads the line to column 40, with at least two spaces before the '#'. A 16-character line
      // is padded to 40. A 39-character line goes to 41.
      line.resize(std::max(line.size() + 2, kCommentColumn), ' ');
      line += "# " + comment;
    }
    out_ += line + "\n";
  }

  std::string Unit(const CaseKey& key) const { return std::string(key.Unit(in_.unitSystem)); }

  void Refuse(const CaseKey& key, const std::string& text) {
    // The problem carries no file name or position, only the key's path and the record the value
    // came from.
    problems_.push_back({"", 0, 0, key.Path(), "record " + std::string(key.record) + " holds " + text});
  }

  // The header is written first and removed again if no key produced a line. A table whose keys
  // are all at their defaults therefore leaves nothing behind.
  void PlainTable(std::string_view table) {
    std::vector<std::string> lines;
    const size_t start = out_.size();
    Header(table);
    bool any = false;
    for (const CaseKey* key : KeysOf(table)) {
      if (FilledBySection(*key)) continue;
      if (key->name == "section" || key->name == "section_tip_area") {
        any = Section(*key) || any;
      } else if (key->text != nullptr) {
        const std::string& text = in_.*(key->text);
        // A text key is written when the case must give it or when it is not empty.
        if (key->required || !text.empty()) {
          Line(key->name, Quoted(text), "");
          any = true;
        }
      } else if (key->real != nullptr) {
        const double value = in_.*(key->real);
        // outside_diameter is written even at its default when the perimeter is not positive,
        // because the pile is then circular and the diameter defines it.
        const bool circular = key->name == "outside_diameter" && !(in_.perimeter > 0);
        if (key->required || circular || !Same(value, key->defaultValue)) {
          Line(key->name, Number(value), Unit(*key));
          any = true;
        }
      } else if (key->integer != nullptr) {
        any = Coded(*key, in_.*(key->integer)) || any;
      } else if (key->name == "capacity") {
        CapacityMethods(*key);
        any = true;
      } else if (key->name == "lrfd_friction_factor" || key->name == "lrfd_bearing_factor") {
        any = CommonFactor(*key) || any;
      }
    }
    if (!any) out_.resize(start);
  }

  // A flag, a choice or an integer; returns whether a line was written.
  bool Coded(const CaseKey& key, int32_t code) {
    // The declared default is a double, cast to int32_t to compare it with the code.
    const bool atDefault = code == static_cast<int32_t>(key.defaultValue);
    if (key.type == KeyType::kInteger) {
      if (atDefault && !key.required) return false;
      Line(key.name, std::to_string(code), Unit(key));
      return true;
    }
    if (key.type == KeyType::kFlag) {
      // A flag code other than 0 or 1 is refused rather than coerced.
      if (code != 0 && code != 1) {
        Refuse(key, std::to_string(code) + "; the case file takes 0 (false) or 1 (true) there");
        return false;
      }
      // Unlike an integer or a choice, a flag at its default is skipped even when it is required.
      if (atDefault) return false;
      Line(key.name, code == 1 ? "true" : "false", "");
      return true;
    }
    // The name is looked up before the default test, so an unnamed code is refused even when it
    // equals the default.
    const std::string_view name = ChoiceNameOf(key.choices, code);
    if (name.empty()) {
      std::string names;
      for (const ChoiceName& choice : key.choices) {
        names += (names.empty() ? "" : ", ") + std::to_string(choice.code) + " " + std::string(choice.name);
      }
      Refuse(key, "the code " + std::to_string(code) + ", which has no name in the case file (" + names + ")");
      return false;
    }
    if (atDefault && !key.required) return false;
    std::string meaning;
    // The comment beside the value is the meaning of the matching choice. If several choices share
    // a code, the last one wins.
    for (const ChoiceName& choice : key.choices) {
      if (choice.code == code) meaning = std::string(choice.meaning);
    }
    Line(key.name, Quoted(std::string(name)), meaning);
    return true;
  }

  void CapacityMethods(const CaseKey& key) {
    std::string list;
    // Index k holds the flag of method k + 1. Flags {1, 0, 1} give the names of methods 1 and 3.
    // An invalid flag is reported, but the loop goes on so that every bad flag is listed.
    for (size_t k = 0; k < in_.methodSelected.size(); ++k) {
      const int32_t flag = in_.methodSelected[k];
      if (flag != 0 && flag != 1) {
        Refuse(key, std::to_string(flag) + " as the flag of method " + std::to_string(k + 1) +
                        "; the case file takes 0 or 1 there");
      }
      if (flag == 1) {
        list += (list.empty() ? "" : ", ") + Quoted(std::string(ChoiceNameOf(MethodNames(), static_cast<int32_t>(k + 1))));
      }
    }
    Line(key.name, "[" + list + "]", "the report shows these methods' tables");
  }

  // Whether the value of `key` is the one pile.section fills, and so is
  // left to the section.
  bool FilledBySection(const CaseKey& key) const {
    // An unknown or empty section name fills nothing, so every pile key is written normally.
    const sections::SteelSection* section = in_.section.empty() ? nullptr : sections::FindSection(in_.section);
    if (section == nullptr || key.table != "pile") return false;
    const sections::SectionValues v = CaseSectionValues(*section, in_.unitSystem);
    // A value is left to the section only when it matches what the section gives. A perimeter
    // edited away from the box perimeter is still written.
    if (key.name == "perimeter") return Same(in_.perimeter, v.boxPerimeter);
    if (key.name == "cross_section_area") return Same(in_.crossSectionArea, v.steelArea);
    if (key.name == "section_area") return in_.areaOption == 1;
    if (key.name == "tip_area") {
      // sectionTipArea 1 takes the box area. Any other nonzero code takes the steel area. Zero
      // means the section does not fill tip_area.
      return in_.sectionTipArea != 0 && Same(in_.tipArea, in_.sectionTipArea == 1 ? v.boxArea : v.steelArea);
    }
    return false;
  }

  // pile.section and pile.section_tip_area.
  bool Section(const CaseKey& key) {
    if (in_.section.empty()) return false;
    if (key.name == "section") {
      Line(key.name, Quoted(in_.section), "fills perimeter, tip_area and cross_section_area");
      return true;
    }
    const std::string_view name = ChoiceNameOf(key.choices, in_.sectionTipArea);
    // A tip-area code with no choice name writes no line, and no problem is raised for it.
    if (name.empty()) return false;
    Line(key.name, Quoted(std::string(name)), "");
    return true;
  }

  // [design], when the model holds a design check.
  void Design() {
    // Each value of the check is optional and written only when present. The force unit follows
    // the unit system.
    if (!in_.design) return;
    const DesignCheck& d = *in_.design;
    Header("design");
    const std::string force = in_.unitSystem == kSi ? "kN" : "kip";
    if (d.compressionLoad) Line("compression_load", Number(*d.compressionLoad), force);
    if (d.tensionLoad) Line("tension_load", Number(*d.tensionLoad), force);
    if (d.factorOfSafety) Line("factor_of_safety", Number(*d.factorOfSafety), "");
    if (d.resistanceFactor) Line("resistance_factor", Number(*d.resistanceFactor), "");
    const CaseKey& governing = *FindKey("design", "governing");
    // governing goes through Coded, so a governing method at its default is left out unless
    // required. A code with no name is refused.
    if (d.governingMethod != 0) Coded(governing, d.governingMethod);
  }

  // An LRFD factor that every soil row shares is written once, in [methods].
  bool CommonFactor(const CaseKey& key) {
    // With no soil rows, no common factor is written and both flags stay false.
    if (in_.soil.empty()) return false;
    const double SoilRow::*field = key.name == "lrfd_friction_factor" ? &SoilRow::lrfdFrictionFactor
                                                                       : &SoilRow::lrfdBearingFactor;
    const double first = in_.soil.front().*field;
    for (const SoilRow& row : in_.soil) {
      // Values are compared with Same, so rows holding 0 and -0 do not share a factor, and neither
      // do rows holding NaN.
      if (!Same(row.*field, first)) return false;
    }
    (key.name == "lrfd_friction_factor" ? commonFriction_ : commonBearing_) = true;
    Line(key.name, Number(first), "every layer");
    return true;
  }

  // Why the soil rows are not top and bottom pairs of layers; empty when
  // they are.
  std::string WhyNotLayers() const {
    const std::vector<SoilRow>& rows = in_.soil;
    const std::string unit = in_.unitSystem == kSi ? " m" : " ft";
    // An odd count cannot pair. An empty soil list is even and gives no reason, so no entries are
    // written.
    if (rows.size() % 2 != 0) {
      return "the file has " + std::to_string(rows.size()) + " soil rows, an odd number, so they do not pair into layers";
    }
    // Each pair must be of one soil and have its bottom deeper than its top, and each pair must
    // start at the previous pair's bottom. Depths 0, 5, 5, 12 give two layers. Depths 0, 5, 6, 12
    // give "row 3 (6 m) does not start where row 2 ends (5 m)".
    for (size_t k = 0; k + 1 < rows.size(); k += 2) {
      const SoilRow& top = rows[k];
      const SoilRow& bottom = rows[k + 1];
      const std::string pair = "rows " + std::to_string(k + 1) + " and " + std::to_string(k + 2);
      if (top.soilType != bottom.soilType) return pair + " are of different soils";
      if (!(bottom.depth > top.depth)) return pair + " lie at the same depth, " + Number(top.depth) + unit;
      if (k > 0 && top.depth != rows[k - 1].depth) {
        return "row " + std::to_string(k + 1) + " (" + Number(top.depth) + unit + ") does not start where row " +
               std::to_string(k) + " ends (" + Number(rows[k - 1].depth) + unit + ")";
      }
    }
    return {};
  }

  void Soil() {
    if (in_.waterTable) {
      const bool si = in_.unitSystem == kSi;
      out_ += "\n# The water table lies at " + Number(*in_.waterTable) + (si ? " m" : " ft") +
              ": the soil rows below are split there and hold\n# effective unit weights, the total weights less " +
              Number(si ? kWaterUnitWeightSi : kWaterUnitWeightEnglish) + (si ? " kN/m3" : " pcf") +
              " (analysis.water_table of the case these rows\n# come from; give total weights and water_table to "
              "have them split again).\n";
    }
    const std::string why = WhyNotLayers();
    if (!why.empty()) {
      out_ += "\n# The soil is given row by row: " + why + ".\n";
      out_ += "# The engine varies every value linearly from one row to the next.\n";
    }
    // Layers step two rows at a time. WhyNotLayers has already checked that the count is even, so
    // k + 1 is in range.
    for (size_t k = 0; k < in_.soil.size(); k += why.empty() ? 2 : 1) {
      const SoilRow& top = in_.soil[k];
      const SoilRow& bottom = why.empty() ? in_.soil[k + 1] : top;
      SoilEntry(top, bottom, why.empty());
    }
  }

  std::string Values(double top, double bottom, bool layer) const {
    // Single rows, and layers whose two ends are equal, give one number. Unequal ends give a pair,
    // so 18 and 20 become "[18, 20]".
    if (!layer || Same(top, bottom)) return Number(top);
    return "[" + Number(top) + ", " + Number(bottom) + "]";
  }

  void SoilEntry(const SoilRow& top, const SoilRow& bottom, bool layer) {
    const CaseKey& soilKey = *FindKey("layer", "soil");
    const std::string_view soilName = ChoiceNameOf(soilKey.choices, static_cast<int32_t>(top.soilType));
    const std::string_view unitLength = in_.unitSystem == kSi ? "m" : "ft";
    out_ += layer ? "\n[[layer]]\n" : "\n[[soil_row]]\n";
    if (layer) {
      Line("top", Number(top.depth), std::string(unitLength));
      Line("bottom", Number(bottom.depth), std::string(unitLength));
    } else {
      Line("depth", Number(top.depth), std::string(unitLength));
    }
    // Soil keys are chosen by a bitmask. A soil code that is not a whole number or has no name
    // stays kOtherSoil, so only keys whose soilUse includes that bit are written.
    unsigned soil = kOtherSoil;
    if (soilName.empty() || static_cast<double>(static_cast<int32_t>(top.soilType)) != top.soilType) {
      Line("soil", Number(top.soilType), "a soil code that names no soil type, kept as the data file gives it");
    } else {
      Line("soil", Quoted(std::string(soilName)), "");
      // Any named soil other than sand or clay is treated as silt.
      soil = soilName == "sand" ? kSand : soilName == "clay" ? kClay : kSilt;
    }
    const std::string pairNote = layer ? ", top and bottom" : "";
    for (const CaseKey* key : KeysOf("layer")) {
      if (key->type != KeyType::kSoilValue || !(key->soilUse & soil)) continue;
      // This key is written by TipMovement, because it is derived from the tip movement.
      if (key->name == "fhwa_adhesion_case") continue;
      if (key->name == "tip_movement_full_bearing") {
        TipMovement(*key, top, bottom, layer, soil != kSand);
        continue;
      }
      const double a = top.*(key->soil);
      const double b = bottom.*(key->soil);
      const bool common = (key->name == "lrfd_friction_factor" && commonFriction_) ||
                          (key->name == "lrfd_bearing_factor" && commonBearing_);
      const bool lrfd = key->name == "lrfd_friction_factor" || key->name == "lrfd_bearing_factor";
      // A key is needed when it is required for this soil, or when it is an LRFD factor not
      // already written once in [methods]. Keys that are not needed are skipped when they are
      // common or when both ends are exactly zero.
      const bool needed = (key->requiredFor & soil) || (lrfd && !common);
      if (!needed && (common || (Same(a, 0) && Same(b, 0)))) continue;
      const std::string unit = Unit(*key);
      const bool pair = layer && !Same(a, b);
      // A unitless value whose ends differ is marked "top and bottom". One with a unit is marked
      // "unit, top and bottom".
      Line(key->name, Values(a, b, layer), unit + (pair ? (unit.empty() ? "top and bottom" : pairNote) : ""));
    }
  }

  // The tip movement of a clay or silt row whose integer part (in the engine's
  // working unit) is an FHWA adhesion case is written as that case, and the
  // movement beside it only when it is not the case's own value.
  void TipMovement(const CaseKey& key, const SoilRow& top, const SoilRow& bottom, bool layer, bool cohesive) {
    const double perCase = MovementPerWorkingUnit(in_.unitSystem);
    const double a = top.tzParamA;
    const double b = bottom.tzParamA;
    // The case is the whole number of working units in the movement, so a movement of 2.3 working
    // units is case 2.
    const double caseA = std::floor(a / perCase);
    const double caseB = std::floor(b / perCase);
    // Cases apply only to clay and silt rows, and only when both ends fall in cases 1 to 3.
    const bool cases = cohesive && caseA >= 1 && caseA <= 3 && caseB >= 1 && caseB <= 3;
    const std::string unit = Unit(key);
    if (cases) {
      Line("fhwa_adhesion_case", Values(caseA, caseB, layer),
           "FHWA adhesion case, held in tip_movement_full_bearing");
      // When both movements are exactly their case times the working unit, the case alone says
      // everything. Otherwise the movement is written as well.
      if (Same(a, caseA * perCase) && Same(b, caseB * perCase)) return;
    } else if (Same(a, 0) && Same(b, 0)) {
      return;
    }
    Line(key.name, Values(a, b, layer), unit + (layer && !Same(a, b) ? ", top and bottom" : ""));
  }

  void LoadTransfer() {
    const size_t start = out_.size();
    Header("load_transfer");
    bool any = false;
    const std::string unitLength = in_.unitSystem == kSi ? "m" : "ft";
    // Each part is written only when its switch is exactly 1. The header is removed again if no
    // part is written.
    if (in_.tzListSwitch == 1) {
      std::string list;
      for (const double depth : in_.tzDepths) list += (list.empty() ? "" : ", ") + Number(depth);
      Line("listing_depths", "[" + list + "]", unitLength + ": t-z curves listed at these depths");
      any = true;
    }
    if (in_.curveTableSwitch == 1) {
      out_ += "curve_factors = [  # depth " + unitLength + ", factors on t and z\n";
      for (const CurveTableRow& row : in_.curveTable) {
        out_ += "  { depth = " + Number(row.depth) + ", t = " + Number(row.transferFactor) + ", z = " +
                Number(row.movementFactor) + " },\n";
      }
      out_ += "]\n";
      any = true;
    }
    if (in_.curveScaleSwitch == 1) {
      // The first scale factor applies to tip load and the second to tip movement.
      Line("tip_load_factor", Number(in_.curveScaleFactors[0]), "on the tip load-movement curve");
      Line("tip_movement_factor", Number(in_.curveScaleFactors[1]), "");
      any = true;
    }
    if (!any) out_.resize(start);
  }

  void Settlement() {
    const size_t start = out_.size();
    Header("settlement");
    bool any = false;
    const bool si = in_.unitSystem == kSi;
    if (in_.settlementListSwitch == 1) {
      std::string list;
      for (const double movement : in_.settlementList) list += (list.empty() ? "" : ", ") + Number(movement);
      // In SI the tip movements are metres, not millimetres, which the comment beside the list
      // points out.
      Line("tip_movements", "[" + list + "]", si ? "m (not mm)" : "in");
      any = true;
    }
    // Section areas are written whenever points exist. They have no switch of their own.
    if (!in_.areaPoints.empty()) {
      out_ += std::string("section_areas = [  # distance from the head ") + (si ? "m, area m2" : "ft, area in2") + "\n";
      for (const AreaPoint& point : in_.areaPoints) {
        out_ += "  { distance = " + Number(point.distance) + ", area = " + Number(point.area) + " },\n";
      }
      out_ += "]\n";
      any = true;
    }
    if (!any) out_.resize(start);
  }

  const AnalysisInput& in_;
  std::string out_;
  std::vector<Problem> problems_;
  // Set while [methods] is written, and read by SoilEntry to leave out factors already given
  // there.
  bool commonFriction_ = false;
  bool commonBearing_ = false;
};

}  // namespace

std::string FormatCase(const AnalysisInput& input, const std::string& cptFile) {
  // The profile is written as a reference to the named file, and an empty profile is passed in
  // place of inline points.
  return CaseWriter(input).Write(cptFile, {});
}

std::string FormatCase(const AnalysisInput& input, const CptProfile& cpt) {
  // The profile's points are written inline. An empty profile writes no [cpt] table.
  return CaseWriter(input).Write({}, cpt);
}

}  // namespace tavro::casefile
