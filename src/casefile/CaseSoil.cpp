/*
 * Reads a case's soil profile into in.soil, from either [[layer]] entries, which each append a top
 * row and a bottom row, or [[soil_row]] entries, which each append one row. SoilReader walks the
 * entries in order. For each entry it reads the soil type first, because that decides which values
 * the entry may give and which it must give, then the depths, then every soil value key listed for
 * "layer". Every key's source place is remembered against its 1-based row number so that later
 * messages can point back at it. The depth of the previous layer's bottom carries from one entry
 * to the next for the continuity check. The tip movement and the adhesion case are both folded
 * into tzParamA.
 */
#include "casefile/CaseSoil.h"

#include <cmath>
#include <string>

namespace tavro::casefile {
namespace {


// Only the exact codes 1, 2 and 3 map to a soil bit; any other code, such as 2.5 or 4, gives 0,
// which ReadEntry turns into kOtherSoil.
unsigned SoilBit(double soilType) {
  if (soilType == 1.0) return kSand;
  if (soilType == 2.0) return kClay;
  if (soilType == 3.0) return kSilt;
  return 0;
}

// Uses the start of the node's source region, with the key path that messages show.
Place PlaceOf(const toml::node& node, const std::string& key) {
  return {static_cast<int>(node.source().begin.line), static_cast<int>(node.source().begin.column), key};
}

// The layer key that holds the same model field for another soil type.
std::string OtherName(const CaseKey& key, unsigned soil) {
  // Compares the SoilRow member pointers, so keys with no model field (soil null) never match; the
  // first match in KeysOf order wins, and an empty name means none.
  for (const CaseKey* other : KeysOf("layer")) {
    if (other != &key && other->soil != nullptr && other->soil == key.soil && (other->soilUse & soil)) {
      return std::string(other->name);
    }
  }
  return {};
}

// One reader serves one ReadSoil call; it holds the continuity state between entries, so a new
// reader starts with no previous layer.
class SoilReader {
 public:
  SoilReader(CaseReading& reading, const SoilDefaults& defaults, AnalysisInput& in)
      : r_(reading), defaults_(defaults), in_(in) {}

  void Read(const toml::table& root) {
    const toml::array* layers = root["layer"].as_array();
    const toml::array* rows = root["soil_row"].as_array();
    // Giving both forms, or neither, is a single error and nothing is read.
    if (layers != nullptr && rows != nullptr) {
      r_.Add(rows->source(), "soil_row",
             "a case gives its soil as [[layer]] entries or as [[soil_row]] entries, not both");
      return;
    }
    if (layers == nullptr && rows == nullptr) {
      r_.AddAt({0, 0, "layer"}, "missing; the soil profile is given as [[layer]] entries (top, bottom, soil, ...)");
      return;
    }
    const bool inLayers = layers != nullptr;
    const toml::array& entries = inLayers ? *layers : *rows;
    const size_t rowsPerEntry = inLayers ? 2 : 1;
    // Row 0 stands for the whole profile, so problems with the entry count point at the array
    // itself.
    r_.Remember("layerCount", 0, entries.source(), inLayers ? "layer" : "soil_row");
    // A layer costs two rows, so the limit in entries is kMaxSoilRows / 2 (integer division); for
    // example, 5 layers need 10 rows.
    if (entries.size() * rowsPerEntry > static_cast<size_t>(kMaxSoilRows)) {
      r_.Add(entries.source(), inLayers ? "layer" : "soil_row",
             std::to_string(entries.size()) + (inLayers ? " layers" : " rows") + "; the engine takes at most " +
                 std::to_string(kMaxSoilRows / rowsPerEntry));
      return;
    }
    if (entries.empty()) {
      r_.Add(entries.source(), inLayers ? "layer" : "soil_row", "empty; give at least one");
      return;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
      const toml::table* entry = entries.get(k)->as_table();
      if (entry == nullptr) continue;  // refused with the root's tables
      // The 1-based number builds paths such as layer[3].
      ReadEntry(*entry, inLayers, k + 1);
    }
  }

 private:
  // Reads one number of `key`, or (in a layer) a [top, bottom] pair.
  std::optional<std::pair<double, double>> Values(const toml::node& node, const CaseKey& key, const std::string& path,
                                                  bool pairAllowed) {
    // The adhesion case is read as an integer and widened to double, so that it can share the pair
    // path with the real values.
    const bool wholeNumbers = key.name == "fhwa_adhesion_case";
    const auto one = [&](const toml::node& value, const std::string& valuePath) -> std::optional<double> {
      if (wholeNumbers) {
        const auto integer = r_.Integer(value, key, valuePath);
        return integer ? std::optional<double>(static_cast<double>(*integer)) : std::nullopt;
      }
      return r_.Real(value, key, valuePath);
    };
    // A list is accepted only in a layer entry and only with exactly two items, top then bottom;
    // their paths are numbered [1] and [2].
    if (const toml::array* pair = node.as_array()) {
      if (!pairAllowed || pair->size() != 2) {
        r_.Add(node.source(), path,
               pairAllowed ? "expected one number, or two ([top, bottom]); got a list of " + std::to_string(pair->size())
                           : "expected one number (a soil row has one value of each); got a list");
        return std::nullopt;
      }
      const auto top = one(*pair->get(0), path + "[1]");
      const auto bottom = one(*pair->get(1), path + "[2]");
      if (!top || !bottom) return std::nullopt;
      return std::pair{*top, *bottom};
    }
    const auto value = one(node, path);
    if (!value) return std::nullopt;
    // A single number sets both ends to the same value, so the layer's value is constant.
    return std::pair{*value, *value};
  }

  // Row numbers are those the rows will have once appended: with 3 rows already read, a layer's
  // rows are 4 and 5, and a soil row's is 4.
  void ReadEntry(const toml::table& entry, bool inLayer, size_t number) {
    inLayer_ = inLayer;
    const std::string table = inLayer ? "layer" : "soil_row";
    const std::string path = table + "[" + std::to_string(number) + "]";
    std::vector<std::string_view> known;
    for (const CaseKey* key : KeysOf(table)) known.push_back(key->name);
    CheckKeys(r_, entry, path, known);
    const Place entryPlace = PlaceOf(entry, path);
    const int topRow = static_cast<int>(in_.soil.size()) + 1;
    const int bottomRow = inLayer ? topRow + 1 : topRow;
    SoilRow top;
    SoilRow bottom;

    // The soil type first: it decides which values the entry takes.
    const CaseKey& soilKey = *FindKey("layer", "soil");
    // soil stays 0 when the key is missing or unreadable; the soil-use and required-value checks
    // below are then skipped.
    unsigned soil = 0;
    if (const toml::node* node = entry.get("soil")) {
      std::optional<double> code;
      if (node->is_number()) {
        // The data file's soil code, kept as given.
        code = r_.Real(*node, soilKey, path + ".soil");
        if (code && SoilBit(*code) == 0) {
          r_.Note(PlaceOf(*node, path + ".soil"),
                  "the soil code " + NumberText(*code) +
                      " names no soil type (1 sand, 2 clay, 3 silt); the engine keeps it as given");
        }
      } else if (const auto named = r_.Choice(*node, soilKey, path + ".soil")) {
        code = *named;
      }
      if (code) {
        top.soilType = bottom.soilType = *code;
        // An unnamed numeric code still gets a soil bit, kOtherSoil, so values of other soils are
        // still refused for it.
        soil = SoilBit(*code) == 0 ? kOtherSoil : SoilBit(*code);
      }
      // The place is remembered even when the code fails, so later messages can still find the
      // key.
      Remember("soil.soilType", topRow, bottomRow, *node, path + ".soil");
    } else {
      r_.Missing({entryPlace.line, entryPlace.column, path + ".soil"}, soilKey);
    }

    // Depths.
    for (const std::string_view name : inLayer ? std::vector<std::string_view>{"top", "bottom"}
                                               : std::vector<std::string_view>{"depth"}) {
      const CaseKey& key = *FindKey(table, name);
      const toml::node* node = entry.get(name);
      const std::string keyPath = path + "." + std::string(name);
      if (node == nullptr) {
        r_.Missing({entryPlace.line, entryPlace.column, keyPath}, key);
        continue;
      }
      const auto value = r_.Real(*node, key, keyPath);
      const bool isBottom = name == "bottom";
      Remember("soil.depth", isBottom ? bottomRow : topRow, isBottom ? bottomRow : topRow, *node, keyPath);
      if (!value) continue;
      (isBottom ? bottom : top).depth = *value;
      // In a layer the top key leaves the bottom depth alone; in a soil row the single depth is
      // also copied to bottom, which is never appended.
      if (!isBottom) bottom.depth = inLayer ? bottom.depth : *value;
    }
    if (inLayer) CheckLayerDepths(entry, path, top.depth, bottom.depth);

    // The values of the soil.
    std::optional<std::pair<double, double>> adhesionCase;
    std::optional<std::pair<double, double>> tipMovement;
    const toml::node* tipMovementNode = nullptr;
    // Both entry forms take their soil values from the layer key table; only keys typed as soil
    // values are read here.
    for (const CaseKey* key : KeysOf("layer")) {
      if (key->type != KeyType::kSoilValue) continue;
      const std::string keyPath = path + "." + std::string(key->name);
      const toml::node* node = entry.get(key->name);
      if (node == nullptr) {
        MissingValue(*key, soil, entryPlace, keyPath, top, bottom);
        continue;
      }
      // A value that the entry's soil does not use is refused, suggesting the key that holds the
      // same field for this soil where one exists.
      if (soil != 0 && !(key->soilUse & soil)) {
        const std::string other = OtherName(*key, soil);
        r_.Add(node->source(), keyPath,
               "a value of " + SoilUseText(key->soilUse) + ", not of " + SoilUseText(soil) +
                   (other.empty() ? "" : "; for " + SoilUseText(soil) + " give " + other));
        continue;
      }
      const auto values = Values(*node, *key, keyPath, inLayer);
      // Remembered before the value is checked, so a message about a bad value still has a place.
      Remember(std::string(key->modelField), topRow, bottomRow, *node, keyPath);
      if (!values) continue;
      // These two keys write no field directly: both end up in tzParamA and are reconciled in
      // SetTipMovement.
      if (key->name == "fhwa_adhesion_case") {
        adhesionCase = values;
      } else if (key->name == "tip_movement_full_bearing") {
        tipMovement = values;
        tipMovementNode = node;
      } else {
        // Writes through the key's member pointer; for a soil row both ends are equal and only top
        // is kept.
        top.*(key->soil) = values->first;
        bottom.*(key->soil) = values->second;
      }
    }
    // FHWA takes every soil but sand by the adhesion rule of a clay.
    SetTipMovement(top, bottom, adhesionCase, tipMovement, tipMovementNode, path, entryPlace,
                   soil != 0 && soil != kSand);

    // Appending here keeps in.soil in step with the row numbers computed above.
    in_.soil.push_back(top);
    if (inLayer) in_.soil.push_back(bottom);
  }

  // A layer records the same source for both of its rows; a soil row records it once.
  void Remember(const std::string& field, int topRow, int bottomRow, const toml::node& node, const std::string& key) {
    r_.Remember(field, topRow, node.source(), key);
    if (bottomRow != topRow) r_.Remember(field, bottomRow, node.source(), key);
  }

  // The LRFD factors fall back to the [methods] defaults and, without one, are reported as missing
  // unless [methods] was already flagged as misspelt. Any other value is required only when its
  // requiredFor bits include the soil; with soil 0 nothing is reported.
  void MissingValue(const CaseKey& key, unsigned soil, const Place& entryPlace, const std::string& keyPath,
                    SoilRow& top, SoilRow& bottom) {
    const Place place{entryPlace.line, entryPlace.column, keyPath};
    if (key.name == "lrfd_friction_factor" || key.name == "lrfd_bearing_factor") {
      const bool friction = key.name == "lrfd_friction_factor";
      const std::optional<double>& common = friction ? defaults_.lrfdFrictionFactor : defaults_.lrfdBearingFactor;
      if (common) {
        top.*(key.soil) = bottom.*(key.soil) = *common;
      } else if (!r_.WasSuggested("methods")) {  // a misspelt [methods] is reported once
        r_.Missing(place, key, "give it here, or once for every layer as methods." + std::string(key.name));
      }
      return;
    }
    if (soil != 0 && (key.requiredFor & soil)) {
      r_.Missing(place, key, "a " + SoilUseText(soil) + (inLayer_ ? " layer" : " row") + " needs it");
    }
  }

  // Runs only when both depth keys are present. The !(bottom > top) form also rejects a NaN depth.
  void CheckLayerDepths(const toml::table& entry, const std::string& path, double top, double bottom) {
    const toml::node* topNode = entry.get("top");
    const toml::node* bottomNode = entry.get("bottom");
    if (topNode == nullptr || bottomNode == nullptr) return;
    const std::string unit = r_.units() == kSi ? " m" : " ft";
    if (!(bottom > top)) {
      r_.Add(bottomNode->source(), path + ".bottom",
             NumberText(bottom) + unit + " is not below the top of the layer, " + NumberText(top) + unit +
                 "; a layer has a thickness (keep equal depths as [[soil_row]] entries)");
    }
    // The first layer has no previous bottom. For example, after a layer ending at 10, a top of 12
    // leaves a gap and a top of 8 overlaps.
    if (previousBottom_ && top != *previousBottom_) {
      r_.Add(topNode->source(), path + ".top",
             NumberText(top) + unit + (top > *previousBottom_ ? " leaves a gap below" : " overlaps") +
                 " the layer above, which ends at " + NumberText(*previousBottom_) + unit +
                 "; each layer starts where the one above ends (for rows that do not, use [[soil_row]] entries)");
    }
    // Updated even when an error was reported, so the next layer is compared with this one's
    // bottom.
    previousBottom_ = bottom;
  }

  // The tip movement and the FHWA adhesion case share one value of the
  // soil row: the engine reads the case from the movement's integer part in
  // its working unit (in; m in SI, so 1000 mm for 1).
  void SetTipMovement(SoilRow& top, SoilRow& bottom, const std::optional<std::pair<double, double>>& adhesionCase,
                      const std::optional<std::pair<double, double>>& movement, const toml::node* movementNode,
                      const std::string& path, const Place& entryPlace, bool cohesive) {
    // perCase is 1000 in SI and 1 in English units: in SI, case 2 with no movement gives 2000 mm,
    // and a given 2500 mm agrees because floor(2500 / 1000) = 2, while 3100 mm is refused with the
    // range 2000 to below 3000 mm.
    const double perCase = MovementPerWorkingUnit(r_.units());
    const std::string unit = r_.units() == kSi ? " mm" : " in";
    SoilRow* rows[2] = {&top, &bottom};
    const std::string keyPath = path + ".tip_movement_full_bearing";
    std::optional<double> noted;
    for (int end = 0; end < 2; ++end) {
      const double* given = movement ? (end == 0 ? &movement->first : &movement->second) : nullptr;
      const double* c = adhesionCase ? (end == 0 ? &adhesionCase->first : &adhesionCase->second) : nullptr;
      // Each end is checked on its own; at the first disagreement the method returns without
      // setting the later end.
      if (c != nullptr && given != nullptr && std::floor(*given / perCase) != *c) {
        r_.Add(movementNode->source(), keyPath,
               NumberText(*given) + unit + " cannot stand beside fhwa_adhesion_case " + NumberText(*c) +
                   ": the engine reads the adhesion case from this movement's integer part" +
                   (r_.units() == kSi ? " in m" : "") + "; give a movement from " + NumberText(*c * perCase) +
                   " to below " + NumberText((*c + 1) * perCase) + unit + ", or leave it out to use " +
                   NumberText(*c * perCase) + unit);
        return;
      }
      // A given movement wins; otherwise a case gives case times perCase; otherwise 0.
      rows[end]->tzParamA = given != nullptr ? *given : c != nullptr ? *c * perCase : 0;
      // Only the first positive movement of a cohesive soil given without a case is kept for the
      // note.
      if (c == nullptr && given != nullptr && cohesive && *given > 0 && !noted) noted = *given;
    }
    // The note is given only when FhwaComputed holds.
    if (!noted || !FhwaComputed()) return;
    // A clay or silt row's movement of 1 or more (in; 1000 mm in SI) acts as
    // the adhesion case without saying so; a smaller one is a movement only.
    const double held = std::floor(*noted / perCase);
    // For example, 0.5 in holds 0 and gets no note; 2500 mm in SI holds case 2; 4500 mm holds 4,
    // which is beyond the three cases.
    if (held < 1) return;
    const std::string effect =
        held <= 3 ? "case " + NumberText(held) + " (its integer part" + (r_.units() == kSi ? " in m" : "") + ")"
                  : "beyond the three cases, so the stiff-clay curves";
    const Place place = movementNode != nullptr ? PlaceOf(*movementNode, keyPath) : entryPlace;
    r_.Note(place, NumberText(*noted) + unit + " in a clay or silt layer also sets its FHWA adhesion case: " + effect +
                       "; give fhwa_adhesion_case to state the case");
  }

  // True when the first methodSelected entry is 1 or loadTransferMethod is 1.
  bool FhwaComputed() const { return in_.methodSelected[0] == 1 || in_.loadTransferMethod == 1; }

  CaseReading& r_;
  const SoilDefaults& defaults_;
  AnalysisInput& in_;
  // Empty until a layer gives both depths; it carries across entries.
  std::optional<double> previousBottom_;
  // Set by each ReadEntry; it picks "layer" or "row" in the missing-value messages.
  bool inLayer_ = true;
};

}  // namespace

// A fresh reader per call, so the continuity state never carries over between calls.
void ReadSoil(CaseReading& reading, const toml::table& root, const SoilDefaults& defaults, AnalysisInput& in) {
  SoilReader(reading, defaults, in).Read(root);
}

}  // namespace tavro::casefile
