// The table of keys of docs/case-file.md, generated from the declared keys.
#include <map>
#include <string>
#include <tuple>

#include "casefile/CaseFile.h"
#include "casefile/CaseKeys.h"
#include "casefile/CaseReading.h"
#include "sections/SteelSections.h"

namespace tavro::casefile {
namespace {

// Escapes each '|' as "\|" so that text holding a pipe stays inside its one cell of the Markdown
// table instead of splitting the row.
std::string Cell(std::string_view text) {
  std::string cell;
  for (const char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
  return cell.empty() ? "" : cell;
}

// Builds the "Allowed" column from the key's type, by the first rule that applies: text, flag,
// table list, then named choices, else a numeric range. Choices are listed only for keys other
// than fhwa_adhesion_case, which falls through to the range branch and is written as "1, 2 or 3".
std::string Allowed(const CaseKey& key) {
  if (key.type == KeyType::kText) return key.text != nullptr ? "text, at most 72 characters" : "text";
  if (key.type == KeyType::kFlag) return "`true`, `false`";
  if (key.type == KeyType::kTableList) return "a list of tables, as the meaning shows";
  if (!key.choices.empty() && key.name != "fhwa_adhesion_case") {
    std::string names;
    for (const ChoiceName& choice : key.choices) {
      names += (names.empty() ? "" : ", ") + std::string("`\"") + std::string(choice.name) + "\"` (" +
               std::string(choice.meaning) + ")";
    }
    return key.type == KeyType::kNames ? "a list of: " + names : names;
  }
  // For a list of reals with range text "at least 0" the result is "a list of numbers, each at
  // least 0"; an empty range text first becomes "any number".
  std::string range = key.range.Text();
  if (key.name == "fhwa_adhesion_case") range = "1, 2 or 3";
  if (range.empty()) range = "any number";
  if (key.type == KeyType::kSoilValue) range += "; one value, or `[top, bottom]`";
  if (key.type == KeyType::kRealList) range = "a list of numbers, each " + range;
  if (key.type == KeyType::kInteger) range = "a whole number, " + range;
  return range;
}

// For a soil value the column joins up to three parts. A key required for some soils, with a
// default, gives "must be given for <uses>; otherwise <default>". A key required for every soil
// shows no default, because the default can never apply. A soil restriction adds "; only for
// <uses>".
std::string Default(const CaseKey& key) {
  if (key.type == KeyType::kSoilValue) {
    std::string text;
    if (key.requiredFor == kAnySoil) text = "must be given";
    if (key.requiredFor != 0 && key.requiredFor != kAnySoil) text = "must be given for " + SoilUseText(key.requiredFor);
    if (key.requiredFor != kAnySoil && !key.defaultText.empty()) {
      text += (text.empty() ? "" : "; otherwise ") + std::string(key.defaultText);
    }
    if (key.soilUse != kAnySoil) text += (text.empty() ? "" : "; ") + std::string("only for ") + SoilUseText(key.soilUse);
    return text;
  }
  return key.required ? "must be given" : std::string(key.defaultText);
}

// The data file's record ("10b") and position (4) of a key declared at
// "10b.4 (sand)"; none for a list or a table.
bool RecordPosition(std::string_view record, int& number, std::string& suffix, int& position) {
  // Parses a record such as "10b.4 (sand)" into number 10, suffix "b" and position 4, stopping at
  // the first character that does not fit. "11" has no '.' and gives false, as does a record with
  // no leading number or a position of 0.
  size_t k = 0;
  number = 0;
  while (k < record.size() && record[k] >= '0' && record[k] <= '9') number = number * 10 + (record[k++] - '0');
  suffix.clear();
  while (k < record.size() && record[k] >= 'a' && record[k] <= 'z') suffix += record[k++];
  if (number == 0 || k >= record.size() || record[k] != '.') return false;
  position = 0;
  ++k;
  while (k < record.size() && record[k] >= '0' && record[k] <= '9') position = position * 10 + (record[k++] - '0');
  return position > 0;
}

// The records of the input data file, value by value, with the keys that
// give them: the same declarations read the other way round.
std::string RecordsDocument() {
  // Both maps are keyed by (record number, suffix, position), so the rows come out in data-file
  // order: record 10 sorts before 10b because "" < "b", and record 9 before 10 because the numbers
  // compare as integers, not as text.
  std::map<std::tuple<int, std::string, int>, std::string> values;
  std::map<std::tuple<int, std::string, int>, std::string> fields;
  // Record 4, value 3 is seeded by hand with the soil-row count. It is filled in here because it
  // comes from the size of the soil list rather than from one key's value.
  values[{4, "", 3}] = "the number of soil rows: two per `[[layer]]`, one per `[[soil_row]]`";
  fields[{4, "", 3}] = "soil.size()";
  for (const CaseKey& key : CaseKeys()) {
    int number = 0;
    int position = 0;
    std::string suffix;
    if (!RecordPosition(key.record, number, suffix, position)) continue;
    std::string& cell = values[{number, suffix, position}];
    std::string& field = fields[{number, suffix, position}];
    const std::string modelField = "`" + std::string(key.modelField) + "`";
    // Several keys can feed the same model field, for example one per soil use, and the field is
    // listed only once.
    if (field.find(modelField) == std::string::npos) field += (field.empty() ? "" : ", ") + modelField;
    std::string name = "`" + key.Path() + "`";
    const size_t note = key.record.find(" (");
    // The parenthesised note of the record, such as "(sand)", is carried after the key's name so
    // that keys sharing one position can be told apart.
    if (note != std::string_view::npos) name += " " + std::string(key.record.substr(note + 1));
    cell += (cell.empty() ? "" : ", ") + name;
  }
  std::string doc = "| Record | Value | Model field | Key |\n|---|---|---|---|\n";
  for (const auto& [place, keys] : values) {
    const auto& [number, suffix, position] = place;
    // Every place in `values` was also given an entry in `fields` in the same loop, so this lookup
    // finds an existing entry.
    const std::string& field = fields[place];
    // The nine method flags of record 8 are one key.
    const std::string value = field == "`methodSelected`" ? "1 to 9" : std::to_string(position);
    doc += "| " + std::to_string(number) + suffix + " | " + value + " | " + field + " | " + keys + " |\n";
  }
  return doc;
}

// The sections pile.section names, one table for each unit system.
std::string SectionsDocument() {
  std::string doc;
  // The US table is written first. The SI table starts with a blank line so that Markdown shows
  // two separate tables.
  for (const bool si : {false, true}) {
    doc += si ? "\n| SI name | d (mm) | bf (mm) | tw (mm) | tf (mm) | A (mm2) | W (kg/m) |\n"
              : "| US name | d (in) | bf (in) | tw (in) | tf (in) | A (in2) | W (lb/ft) |\n";
    doc += "|---|---|---|---|---|---|---|\n";
    for (const sections::SteelSection& s : sections::SteelSections()) {
      if (s.si != si) continue;
      doc += "| `" + s.name + "` | " + NumberText(s.depth) + " | " + NumberText(s.flangeWidth) + " | " +
             NumberText(s.webThickness) + " | " + NumberText(s.flangeThickness) + " | " + NumberText(s.steelArea) +
             " | " + NumberText(s.weight) + " |\n";
    }
  }
  return doc;
}

}  // namespace

// Writes one section per declared table, in CaseTables() order, each listing that table's keys in
// CaseKeys() order. The data-file records and the section tables follow at the end.
std::string CaseKeysDocument() {
  std::string doc;
  for (const std::string_view table : CaseTables()) {
    // Only layer and soil_row are arrays of tables, so they get the `[[...]]` heading; every other
    // table gets `[...]`.
    const bool list = table == "layer" || table == "soil_row";
    doc += "\n### " + (list ? "`[[" + std::string(table) + "]]`" : "`[" + std::string(table) + "]`") + "\n\n";
    if (table == "soil_row") {
      doc += "Every key of `[[layer]]` but `top` and `bottom`, one value each, and:\n\n";
    }
    doc += "| Key | Meaning | English | SI | Default | Allowed | Data file |\n";
    doc += "|---|---|---|---|---|---|---|\n";
    for (const CaseKey& key : CaseKeys()) {
      if (key.table != table) continue;
      doc += "| `" + std::string(key.name) + "` | " + Cell(key.meaning) + " | " + Cell(key.unitEnglish) + " | " +
             Cell(key.unitSi) + " | " + Cell(Default(key)) + " | " + Cell(Allowed(key)) + " | " + Cell(key.record) +
             " |\n";
    }
  }
  doc += "\n### The records of the input data file\n\n";
  doc += "Each value of the fixed-position records, in the order the data file holds them, and the key that gives "
         "it. Records 1 to 3 are the title, designer and job lines; the lists (records 11, 14a, 16, 17, 18 and the "
         "CPT profile file) are described with their keys above.\n\n";
  doc += RecordsDocument();
  doc += "\n### Standard H-pile sections\n\n";
  doc += "The HP shapes that `pile.section` names, by their US or SI name, as the AISC Shapes Database v15.0 gives "
         "them (src/sections/README.md: the source): depth d, flange width bf, web and flange thickness tw and tf, "
         "steel area A, nominal weight W. The box is d × bf.\n\n";
  doc += SectionsDocument();
  return doc;
}

}  // namespace tavro::casefile
