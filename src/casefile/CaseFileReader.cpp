// Reading a case file into the input model: every table and key checked
// against the declared keys, every problem collected, then the engine's own
// checks of the model, pointed at the keys.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "casefile/CaseFile.h"
#include "casefile/CaseReading.h"
#include "casefile/CaseSection.h"
#include "casefile/CaseSoil.h"
#include "tavro/Analysis.h"

namespace tavro::casefile {
namespace {

// A range bounded below by 0, with no upper bound. The two false flags are passed as they stand,
// and the row fields of load_transfer and settlement use this range.
constexpr Range AtLeastZero() { return Range{0.0, std::nullopt, false, false}; }

// A field of a row of a table list ({ depth = ..., t = ... }).
struct RowField {
  // The row field's name as written in the case file, and the one checked for unknown keys in each
  // row.
  std::string_view name;
  std::string_view unitEnglish;
  std::string_view unitSi;
  Range range;
};

// Reads one parsed TOML document into a Case. Problems are collected in r_ (key and value checks)
// and problems_ (CPT loading and the engine's validation), and all of them are thrown together at
// the end. root_ is held by reference, so the parsed table must outlive the reader.
class CaseReader {
 public:
  CaseReader(const toml::table& root, const std::string& fileName, std::filesystem::path directory)
      : root_(root), r_(fileName, kEnglish), directory_(std::move(directory)) {}

  // The order matters. Units are read first because r_ starts out as English and later numbers are
  // checked in the units that SetUnits chose. The root is checked before any table is read, so
  // that misspelt tables are recorded as suggested before Missing looks for them.
  Case Read() {
    ReadUnits();
    CheckRoot();
    for (const std::string_view table : {"analysis", "pile", "methods", "output"}) ReadPlainKeys(table);
    // The section is read after the plain keys of [pile], so the perimeter checked just below may
    // come either from those keys or from a standard section.
    ReadSection(r_, Table("pile"), case_.input);
    // A circular section is given by its diameter, any other by its
    // perimeter or its standard section.
    if (Node("pile", "outside_diameter") == nullptr && !(case_.input.perimeter > 0) && Node("pile", "section") == nullptr) {
      // With no diameter, no positive perimeter and no section, the problem is reported against
      // outside_diameter, at the [pile] table's place.
      Missing(*FindKey("pile", "outside_diameter"));
    }
    ReadCapacityMethods();
    ReadLoadTransfer();
    ReadSettlement();
    ReadCptSource();
    // The LRFD factors of [methods] are passed to the soil reader as its defaults, so [methods]
    // must already have been read.
    SoilDefaults defaults{Number("methods", "lrfd_friction_factor"), Number("methods", "lrfd_bearing_factor")};
    ReadSoil(r_, root_, defaults, case_.input);
    ReadDesign();
    // The water table is applied only to a model read without problems, so submerging never works
    // on soil values that are known to be wrong.
    if (const auto waterTable = Number("analysis", "water_table"); waterTable && r_.problems().empty()) {
      SubmergeBelowWaterTable(r_, r_.Find("waterTable", 0), *waterTable, case_.input);
    }
    if (r_.problems().empty()) {
      // The profile is loaded only after a clean read, so a faulty case never opens or imports a
      // profile file. It is loaded in the unit system read from [analysis].
      case_.cpt = LoadCptProfile(case_.cptSource, r_.file(), case_.input.unitSystem, problems_, &importNotes_);
    }
    // The engine's checks run only on a model that the reader found no fault in, so the engine's
    // message never repeats a problem that has already been reported.
    if (r_.problems().empty() && problems_.empty()) ValidateModel();
    // The reader's problems come before the loader's and the engine's. The stable sort then orders
    // them by line and column and keeps this order for problems at the same place.
    std::vector<Problem> all = r_.problems();
    all.insert(all.end(), problems_.begin(), problems_.end());
    if (!all.empty()) {
      std::stable_sort(all.begin(), all.end(),
                       [](const Problem& a, const Problem& b) {
                         // A problem of the file as a whole (line 0) comes after the placed ones.
                         const auto order = [](const Problem& p) { return std::pair{p.line == 0 ? INT32_MAX : p.line, p.column}; };
                         return order(a) < order(b);
                       });
      throw CaseFileError(std::move(all));
    }
    // Notes are returned only from a case that was read without problems. The reader's notes come
    // first, then what the CPT import reported.
    case_.notes = r_.TakeNotes();
    case_.notes.insert(case_.notes.end(), importNotes_.begin(), importNotes_.end());
    return std::move(case_);
  }

 private:
  // Gives nullptr both for a missing table and for a name that holds something other than a table.
  // CheckRoot reports the latter case.
  const toml::table* Table(std::string_view name) const { return root_[name].as_table(); }

  const toml::node* Node(std::string_view table, std::string_view name) const {
    const toml::table* t = Table(table);
    return t == nullptr ? nullptr : t->get(name);
  }

  // The place of a table, for a key missing from it.
  Place TablePlace(std::string_view table, std::string_view name) const {
    const std::string path = std::string(table) + "." + std::string(name);
    const toml::table* t = Table(table);
    if (t == nullptr) return {0, 0, path};
    return {static_cast<int>(t->source().begin.line), static_cast<int>(t->source().begin.column), path};
  }

  void Missing(const CaseKey& key) {
    const bool noTable = Table(key.table) == nullptr;
    if (noTable && r_.WasSuggested(std::string(key.table))) return;  // the misspelt table is reported
    // When the whole table is absent, the problem says so, which explains why the key is missing.
    r_.Missing(TablePlace(key.table, key.name), key,
               noTable ? "the file has no [" + std::string(key.table) + "] table" : "");
  }

  // Returns nullopt for an absent key. Otherwise it first remembers where the model field came
  // from, so that a later engine refusal can be pointed at this key, and then returns whatever
  // r_.Real gives for the value.
  std::optional<double> Number(std::string_view table, std::string_view name) {
    const toml::node* node = Node(table, name);
    if (node == nullptr) return std::nullopt;
    const CaseKey& key = *FindKey(table, name);
    const std::string path = key.Path();
    r_.Remember(std::string(key.modelField), 0, node->source(), path);
    return r_.Real(*node, key, path);
  }

  void ReadUnits() {
    const CaseKey& key = *FindKey("analysis", "units");
    if (const toml::node* node = Node("analysis", "units")) {
      if (const auto code = r_.Choice(*node, key, key.Path())) {
        r_.SetUnits(*code);
        case_.input.unitSystem = *code;
      }
      // The place is remembered even when the value was not a known choice, so the engine's unit
      // errors can still point here.
      r_.Remember("unitSystem", 0, node->source(), key.Path());
    } else {
      Missing(key);
    }
  }

  void CheckRoot() {
    std::vector<std::string_view> tables(CaseTables().begin(), CaseTables().end());
    // Each top-level name gets at most one problem. An unknown name that is a key of a known table
    // is told to move there; otherwise the nearest table name is suggested. soil_row is passed
    // over in that search.
    for (auto&& [name, node] : root_) {
      const std::string n(name.str());
      const bool list = n == "layer" || n == "soil_row";
      if (std::find(tables.begin(), tables.end(), n) == tables.end()) {
        std::string text = "unknown table";
        for (const std::string_view table : tables) {
          if (FindKey(table, n) != nullptr && table != "soil_row") {
            text = "a key of [" + std::string(table) + "]; put it in that table";
            break;
          }
        }
        if (text == "unknown table") {
          const std::string nearest = NearestName(n, tables);
          text += nearest.empty() ? "" : "; did you mean `" + nearest + "`?";
          // Recording the suggestion lets Missing stay silent about the keys of the table the user
          // meant, which this problem already covers.
          if (!nearest.empty()) r_.Suggested(nearest);
        }
        r_.Add(name.source(), n, text);
      } else if (list && !node.is_array_of_tables()) {
        r_.Add(node.source(), n, "expected [[" + n + "]] entries (an array of tables); got " + KindText(node));
      } else if (!list && !node.is_table()) {
        r_.Add(node.source(), n, "expected a [" + n + "] table; got " + KindText(node));
      }
    }
  }

  void ReadPlainKeys(std::string_view tableName) {
    const toml::table* table = Table(tableName);
    std::vector<std::string_view> known;
    for (const CaseKey* key : KeysOf(tableName)) known.push_back(key->name);
    if (table != nullptr) CheckKeys(r_, *table, std::string(tableName), known);
    AnalysisInput& in = case_.input;
    for (const CaseKey* key : KeysOf(tableName)) {
      // Keys with no scalar model member are read elsewhere (lists, tables, soil values), and
      // units is read by ReadUnits.
      if (key->real == nullptr && key->integer == nullptr && key->text == nullptr) continue;
      if (key->name == "units") continue;
      const toml::node* node = table == nullptr ? nullptr : table->get(key->name);
      if (node == nullptr) {
        if (key->required) Missing(*key);
        // An absent key still writes its default into the model, even when it is required, so the
        // model is complete whatever the outcome.
        if (key->real != nullptr) in.*(key->real) = key->defaultValue;
        if (key->integer != nullptr) in.*(key->integer) = static_cast<int32_t>(key->defaultValue);
        continue;
      }
      const std::string path = key->Path();
      r_.Remember(std::string(key->modelField), 0, node->source(), path);
      if (key->type == KeyType::kReal) {
        if (const auto value = r_.Real(*node, *key, path)) in.*(key->real) = *value;
      } else if (key->type == KeyType::kInteger) {
        if (const auto value = r_.Integer(*node, *key, path)) in.*(key->integer) = static_cast<int32_t>(*value);
      } else if (key->type == KeyType::kText) {
        if (const auto value = r_.Text(*node, *key, path)) in.*(key->text) = *value;
      } else if (key->type == KeyType::kFlag) {
        // A flag is stored in an integer member, as 1 or 0.
        if (const auto value = r_.Flag(*node, *key, path)) in.*(key->integer) = *value ? 1 : 0;
      } else if (key->type == KeyType::kChoice) {
        if (const auto value = r_.Choice(*node, *key, path)) in.*(key->integer) = *value;
      }
    }
  }

  void ReadCapacityMethods() {
    const CaseKey& key = *FindKey("methods", "capacity");
    const toml::node* node = Node("methods", "capacity");
    if (node == nullptr) {
      Missing(key);
      return;
    }
    // Remembered before the type check, so an engine refusal of the method selection can still
    // find this key.
    r_.Remember("methodSelected", 0, node->source(), key.Path());
    const toml::array* names = node->as_array();
    if (names == nullptr) {
      r_.Add(node->source(), key.Path(), "expected a list of method names, such as [\"fhwa\", \"api_rp2a\"]; got " +
                                             KindText(*node));
      return;
    }
    for (size_t k = 0; k < names->size(); ++k) {
      const std::string path = key.Path() + "[" + std::to_string(k + 1) + "]";
      if (const auto code = r_.Choice(*names->get(k), key, path)) {
        // Choice codes start at 1, so code 3 sets methodSelected[2]. A name given twice sets the
        // same flag again and changes nothing.
        case_.input.methodSelected[static_cast<size_t>(*code - 1)] = 1;
      }
    }
  }

  // A list of numbers of `key`, at most `capacity` of them.
  std::optional<std::vector<double>> NumberList(const toml::node& node, const CaseKey& key, size_t capacity) {
    const std::string path = key.Path();
    const toml::array* list = node.as_array();
    if (list == nullptr) {
      r_.Add(node.source(), path, "expected a list of numbers, such as [1.5, 3.0]; got " + KindText(node));
      return std::nullopt;
    }
    // A list longer than the engine takes is refused as a whole, with no element read.
    if (list->size() > capacity) {
      r_.Add(node.source(), path,
             "holds " + std::to_string(list->size()) + " values; the engine takes at most " + std::to_string(capacity));
      return std::nullopt;
    }
    std::vector<double> values;
    for (size_t k = 0; k < list->size(); ++k) {
      const auto value = r_.Real(*list->get(k), key, path + "[" + std::to_string(k + 1) + "]");
      // A bad element keeps its slot as 0, so later values keep their positions. Any such problem
      // makes Read throw, so the 0 never reaches a returned case.
      values.push_back(value.value_or(0));
    }
    return values;
  }

  // A list of small tables with the fields `fields`, each required.
  std::optional<std::vector<std::vector<double>>> RowList(const toml::node& node, const CaseKey& key,
                                                          std::span<const RowField> fields, size_t capacity) {
    const std::string path = key.Path();
    // Builds the example shown in messages: for fields depth, t, z it is "{ depth = ..., t = ...,
    // z = ... }".
    std::string example = "{ ";
    for (size_t f = 0; f < fields.size(); ++f) example += (f > 0 ? ", " : "") + std::string(fields[f].name) + " = ...";
    example += " }";
    const toml::array* list = node.as_array();
    if (list == nullptr) {
      r_.Add(node.source(), path, "expected a list of " + example + "; got " + KindText(node));
      return std::nullopt;
    }
    if (list->size() > capacity) {
      r_.Add(node.source(), path,
             "holds " + std::to_string(list->size()) + " rows; the engine takes at most " + std::to_string(capacity));
      return std::nullopt;
    }
    std::vector<std::vector<double>> rows;
    std::vector<std::string_view> known;
    for (const RowField& field : fields) known.push_back(field.name);
    for (size_t k = 0; k < list->size(); ++k) {
      const std::string rowPath = path + "[" + std::to_string(k + 1) + "]";
      const toml::table* row = list->get(k)->as_table();
      if (row == nullptr) {
        r_.Add(list->get(k)->source(), rowPath, "expected " + example + "; got " + KindText(*list->get(k)));
        continue;
      }
      // Each row is checked against the field names, so a misspelt field is reported in that row
      // rather than being taken as missing without notice.
      CheckKeys(r_, *row, rowPath, known);
      std::vector<double> values;
      for (const RowField& field : fields) {
        // A throwaway key carries each field's units and range into r_.Real, so a row field is
        // checked like any declared real key.
        CaseKey fieldKey{.table = key.table, .name = field.name, .type = KeyType::kReal, .unitEnglish = field.unitEnglish,
                         .unitSi = field.unitSi, .range = field.range};
        const toml::node* value = row->get(field.name);
        if (value == nullptr) {
          r_.Add(row->source(), rowPath + "." + std::string(field.name), "missing; every row gives " + example);
          // A missing field still takes a slot, so every row has one value per field and callers
          // can index row[0] to row[n-1].
          values.push_back(0);
          continue;
        }
        values.push_back(r_.Real(*value, fieldKey, rowPath + "." + std::string(field.name)).value_or(0));
      }
      // Each row is remembered by its 1-based number, so an engine error about row N of the model
      // field points at that row's table.
      r_.Remember(std::string(key.modelField), static_cast<int>(k + 1), row->source(), rowPath);
      rows.push_back(std::move(values));
    }
    return rows;
  }

  void ReadLoadTransfer() {
    const toml::table* table = Table("load_transfer");
    std::vector<std::string_view> known;
    for (const CaseKey* key : KeysOf("load_transfer")) known.push_back(key->name);
    // The known names are gathered before this early return; an absent table has nothing to check.
    if (table == nullptr) return;
    CheckKeys(r_, *table, "load_transfer", known);
    AnalysisInput& in = case_.input;
    if (const toml::node* node = table->get("listing_depths")) {
      r_.Remember("tzDepths", 0, node->source(), "load_transfer.listing_depths");
      if (auto depths = NumberList(*node, *FindKey("load_transfer", "listing_depths"), static_cast<size_t>(kMaxTzDepths))) {
        in.tzListSwitch = 1;
        in.tzDepths = std::move(*depths);
      }
    }
    if (const toml::node* node = table->get("curve_factors")) {
      static constexpr RowField kFields[] = {{"depth", "ft", "m", AtLeastZero()},
                                             {"t", "", "", AtLeastZero()},
                                             {"z", "", "", AtLeastZero()}};
      const CaseKey& key = *FindKey("load_transfer", "curve_factors");
      r_.Remember("curveTable", 0, node->source(), key.Path());
      if (auto rows = RowList(*node, key, kFields, static_cast<size_t>(kMaxCurveTableRows))) {
        in.curveTableSwitch = 1;
        for (const auto& row : *rows) in.curveTable.push_back({row[0], row[1], row[2]});
        // One row is accepted, but the user is told that the engine applies no factors from it.
        if (rows->size() == 1) {
          r_.Note({static_cast<int>(node->source().begin.line), static_cast<int>(node->source().begin.column),
                   key.Path()},
                  "a table of one row is no table: the engine applies no factors");
        }
      }
    }
    // Both factors are read, and range-checked, before the pairing test, so a lone factor is still
    // checked as well as reported.
    const auto load = Number("load_transfer", "tip_load_factor");
    const auto movement = Number("load_transfer", "tip_movement_factor");
    const toml::node* loadNode = table->get("tip_load_factor");
    const toml::node* movementNode = table->get("tip_movement_factor");
    // The curve is scaled only when both factors are given and valid. If exactly one is given, the
    // problem is placed at the key that is present and names the one that is absent.
    if ((loadNode == nullptr) != (movementNode == nullptr)) {
      const bool loadMissing = loadNode == nullptr;
      r_.Add((loadMissing ? movementNode : loadNode)->source(),
             loadMissing ? "load_transfer.tip_load_factor" : "load_transfer.tip_movement_factor",
             "missing; the tip load-movement curve takes both factors, tip_load_factor and tip_movement_factor "
             "(1 leaves one unchanged)");
    } else if (load && movement) {
      in.curveScaleSwitch = 1;
      in.curveScaleFactors = {*load, *movement};
    }
  }

  void ReadSettlement() {
    const toml::table* table = Table("settlement");
    if (table == nullptr) return;
    std::vector<std::string_view> known;
    for (const CaseKey* key : KeysOf("settlement")) known.push_back(key->name);
    CheckKeys(r_, *table, "settlement", known);
    AnalysisInput& in = case_.input;
    if (const toml::node* node = table->get("tip_movements")) {
      r_.Remember("settlementList", 0, node->source(), "settlement.tip_movements");
      if (auto movements = NumberList(*node, *FindKey("settlement", "tip_movements"), static_cast<size_t>(kMaxSettlementMovements))) {
        in.settlementListSwitch = 1;
        in.settlementList = std::move(*movements);
      }
    }
    if (const toml::node* node = table->get("section_areas")) {
      static constexpr RowField kFields[] = {{"distance", "ft", "m", AtLeastZero()}, {"area", "in2", "m2", AtLeastZero()}};
      const CaseKey& key = *FindKey("settlement", "section_areas");
      r_.Remember("areaPoints", 0, node->source(), key.Path());
      // Unlike the load-transfer lists, section areas set no switch; the points are simply added
      // to the model.
      if (auto rows = RowList(*node, key, kFields, static_cast<size_t>(kMaxAreaPoints))) {
        for (const auto& row : *rows) in.areaPoints.push_back({row[0], row[1]});
      }
    }
  }

  void ReadCptSource() {
    const toml::table* table = Table("cpt");
    if (table == nullptr) return;
    std::vector<std::string_view> known;
    for (const CaseKey* key : KeysOf("cpt")) known.push_back(key->name);
    CheckKeys(r_, *table, "cpt", known);
    CptSource& source = case_.cptSource;
    // The profile's place starts at the [cpt] table. It is moved to cpt.file or cpt.depth once one
    // of those is found, so that a later load problem points there.
    source.line = static_cast<int>(table->source().begin.line);
    source.column = static_cast<int>(table->source().begin.column);
    source.key = "cpt";
    const toml::node* file = table->get("file");
    const toml::node* depth = table->get("depth");
    const toml::node* cone = table->get("cone_resistance");
    if (file != nullptr) {
      source.line = static_cast<int>(file->source().begin.line);
      source.column = static_cast<int>(file->source().begin.column);
      source.key = "cpt.file";
      // Giving both sources is reported, but the file is still read, so its own problems are found
      // in the same pass.
      if (depth != nullptr || cone != nullptr) {
        r_.Add(file->source(), "cpt.file", "a profile comes from a file or from depth and cone_resistance, not both");
      }
      if (const auto name = r_.Text(*file, *FindKey("cpt", "file"), "cpt.file")) {
        source.file = *name;
        // The file name is resolved against the case file's directory, not the working directory.
        source.resolved = directory_ / *name;
      }
      for (const char* name : {"location", "test"}) {
        if (const toml::node* node = table->get(name)) {
          const std::string path = "cpt." + std::string(name);
          if (const auto text = r_.Text(*node, *FindKey("cpt", name), path)) {
            (std::string(name) == "location" ? source.location : source.test) = *text;
          }
        }
      }
      return;
    }
    // Without a file, location and test select nothing, so each one that is given is reported.
    for (const char* name : {"location", "test"}) {
      if (const toml::node* node = table->get(name)) {
        r_.Add(node->source(), "cpt." + std::string(name), "chooses the test of a GEF or AGS4 file named by cpt.file");
      }
    }
    if ((depth == nullptr) != (cone == nullptr)) {
      r_.Add(table->source(), depth == nullptr ? "cpt.depth" : "cpt.cone_resistance",
             "missing; an inline profile gives depth and cone_resistance, one value per point");
      return;
    }
    if (depth == nullptr) {
      r_.Add(table->source(), "cpt", "empty; give file = \"profile.cpt\", or depth and cone_resistance lists");
      return;
    }
    source.key = "cpt.depth";
    // An inline profile takes at most 1000 points per list. Both lists are read before either is
    // tested, so problems in both are reported together.
    const auto depths = NumberList(*depth, *FindKey("cpt", "depth"), 1000);
    const auto cones = NumberList(*cone, *FindKey("cpt", "cone_resistance"), 1000);
    if (!depths || !cones) return;
    if (depths->size() != cones->size()) {
      r_.Add(cone->source(), "cpt.cone_resistance",
             "holds " + std::to_string(cones->size()) + " values for " + std::to_string(depths->size()) +
                 " depths; give one cone resistance per depth");
      return;
    }
    for (size_t k = 1; k < depths->size(); ++k) {
      // Written as !(a > b) so that a depth which is not a number also fails. For depths 1.0, 2.0,
      // 2.0 the third is reported as cpt.depth[3]. Every such point is reported, not just the
      // first.
      if (!((*depths)[k] > (*depths)[k - 1])) {
        r_.Add(depth->as_array()->get(k)->source(), "cpt.depth[" + std::to_string(k + 1) + "]",
               NumberText((*depths)[k]) + " does not lie below the depth before it, " + NumberText((*depths)[k - 1]) +
                   "; the depths of a profile strictly increase");
      }
    }
    // The lists are stored even when depths were reported out of order; Read then throws before
    // the profile is loaded.
    source.depth = *depths;
    source.coneResistance = *cones;
  }

  // [design]: the loads, the factor and the governing method.
  void ReadDesign() {
    const toml::table* table = Table("design");
    if (table == nullptr) return;
    std::vector<std::string_view> known;
    for (const CaseKey* key : KeysOf("design")) known.push_back(key->name);
    CheckKeys(r_, *table, "design", known);
    r_.Remember("design", 0, table->source(), "design");
    // A [design] table, even an empty one, gives the model a design check. Each value the table
    // leaves out stays empty.
    DesignCheck& d = case_.input.design.emplace();
    d.compressionLoad = Number("design", "compression_load");
    d.tensionLoad = Number("design", "tension_load");
    d.factorOfSafety = Number("design", "factor_of_safety");
    d.resistanceFactor = Number("design", "resistance_factor");
    if (const toml::node* node = table->get("governing")) {
      const CaseKey& key = *FindKey("design", "governing");
      r_.Remember(std::string(key.modelField), 0, node->source(), key.Path());
      if (const auto code = r_.Choice(*node, key, key.Path())) d.governingMethod = *code;
    }
  }

  // The engine's refusals of the model, and the design check's, each
  // pointed at the key that gave the refused value.
  void ValidateModel() {
    try {
      ValidateInput(case_.input, r_.file());
      ValidateDesign(case_.input, r_.file());
    } catch (const InputError& error) {
      Place place = r_.Find(error.field(), error.row());
      if (place.key.empty()) place.key = error.field();
      // The engine names the file and the record of the data file; the
      // case file's problem names the key instead.
      std::string text = error.what();
      const std::string prefix = r_.file() + ", ";
      if (text.starts_with(prefix) && text.find(": ") != std::string::npos) text = text.substr(text.find(": ") + 2);
      problems_.push_back({r_.file(), place.line, place.column, place.key, text});
    }
  }

  // A reference to the parsed table: ReadCase passes a temporary, which lives until Read has
  // returned.
  const toml::table& root_;
  CaseReading r_;
  std::filesystem::path directory_;
  Case case_;
  std::vector<Problem> problems_;
  std::vector<Problem> importNotes_;
};

}  // namespace

std::string Problem::Line() const {
  std::string where = file;
  if (line > 0) where += ":" + std::to_string(line) + ":" + std::to_string(column);
  return where + ": " + (key.empty() ? "" : key + ": ") + text;
}

// what() is the first problem's line. The problems arrive already sorted, so this is the earliest
// placed problem.
CaseFileError::CaseFileError(std::vector<Problem> problems)
    : std::runtime_error(problems.empty() ? "case file refused" : problems.front().Line()),
      problems_(std::move(problems)) {}

toml::table ParseCaseText(std::string_view text, const std::string& fileName) {
  try {
    return toml::parse(text, fileName);
  } catch (const toml::parse_error& error) {
    std::string text = "not a valid TOML file: " + std::string(error.description());
    // A bare word such as units = si makes the parser report an undetermined value type, so the
    // message adds a hint about quoting.
    if (text.find("could not determine value type") != std::string::npos) {
      text += " (a text value is written in double quotes: units = \"si\")";
    }
    throw CaseFileError({Problem{fileName, static_cast<int>(error.source().begin.line),
                                 static_cast<int>(error.source().begin.column), "", text}});
  }
}

Case ReadCaseTable(const toml::table& root, const std::string& fileName, const std::filesystem::path& directory) {
  return CaseReader(root, fileName, directory).Read();
}

Case ReadCase(std::string_view text, const std::string& fileName, const std::filesystem::path& directory) {
  return ReadCaseTable(ParseCaseText(text, fileName), fileName, directory);
}

Case ReadCaseFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened gives one problem with no place and no key.
  if (!file) throw CaseFileError({Problem{path.string(), 0, 0, "", "cannot be opened"}});
  std::ostringstream text;
  text << file.rdbuf();
  // The case file's own directory is passed on, so a CPT profile named in [cpt] is found beside
  // the case file.
  return ReadCase(text.str(), path.string(), path.parent_path());
}

}  // namespace tavro::casefile
