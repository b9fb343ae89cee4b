// The keys of the case file, declared once.
//
// Each key names its table, its meaning, its unit in each unit system, its
// default (or that it must be given), its allowed range, the place in the
// input data file that holds its value and the field of the input model it
// reads and writes. The case-file reader, the writer, the problems they
// report and the table of docs/case-file.md all come from this one list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tavro/Input.h"

namespace tavro::casefile {

enum class KeyType {
  kText,
  kReal,
  kInteger,
  kFlag,       // true / false, held as 1 / 0
  kChoice,     // a name, held as its code
  kNames,      // a list of names (the capacity methods)
  kRealList,   // a list of numbers
  kTableList,  // a list of small tables ({ depth = ..., t = ... })
  kSoilValue,  // a value of a soil layer: one number, or [top, bottom]
  kSoilChoice, // the soil type of a layer
};

// A name of a choice key and the code the input model holds for it.
struct ChoiceName {
  std::string_view name;
  int32_t code;
  std::string_view meaning;
};

// The values a number may take: from `low` to `high`, each end included
// unless it is open.
struct Range {
  std::optional<double> low = {};
  std::optional<double> high = {};
  bool lowOpen = false;
  bool highOpen = false;
  bool Holds(double value) const;
  std::string Text() const;  // "0 or more", "above 0", "from 0 to below 90"
};

// Which soil types a soil value belongs to, and whether it must be given.
enum SoilUse : unsigned {
  kSand = 1,
  kClay = 2,
  kSilt = 4,
  kOtherSoil = 8,  // a soil code other than 1, 2 and 3, kept as the data file gives it
  kAnySoil = kSand | kClay | kSilt | kOtherSoil,
};

struct CaseKey {
  std::string_view table = {};  // "pile", "layer", ...; "" for none
  std::string_view name = {};
  KeyType type = {};
  std::string_view meaning = {};
  std::string_view unitEnglish = {};  // "" for a number without a unit
  std::string_view unitSi = {};
  bool required = false;         // the case must give it (soil values: see requiredFor)
  std::string_view defaultText = {};  // the default as the documentation shows it
  Range range = {};
  std::string_view record = {};      // the place in the input data file
  std::string_view modelField = {};  // the input model's field ("outsideDiameter", "soil.unitWeight")
  std::span<const ChoiceName> choices = {};
  // The model field of a plain key; the others are read and written by
  // the code of their table.
  double AnalysisInput::*real = nullptr;
  int32_t AnalysisInput::*integer = nullptr;
  std::string AnalysisInput::*text = nullptr;
  double SoilRow::*soil = nullptr;
  double defaultValue = 0;
  unsigned soilUse = kAnySoil;     // soil values: the soil types that take it
  unsigned requiredFor = 0;        // soil values: the soil types that must give it

  std::string Path() const;  // "pile.outside_diameter", "layer[].unit_weight"
  std::string_view Unit(int32_t unitSystem) const { return unitSystem == kSi ? unitSi : unitEnglish; }
};

// Every key, in the order of the tables and of the documentation.
std::span<const CaseKey> CaseKeys();
// The key `name` of `table`; null when there is none.
const CaseKey* FindKey(std::string_view table, std::string_view name);
// The keys of `table`.
std::vector<const CaseKey*> KeysOf(std::string_view table);
// The tables of the case file, in order.
std::span<const std::string_view> CaseTables();

// The name of `code` among `choices`; empty when none has it.
std::string_view ChoiceNameOf(std::span<const ChoiceName> choices, int32_t code);

// The known name nearest to `name` (by edit distance) when it is near
// enough to be a misspelling of it; empty otherwise.
std::string NearestName(std::string_view name, std::span<const std::string_view> known);

// The choices of the methods, the soil types and the other named codes.
std::span<const ChoiceName> MethodNames();
std::span<const ChoiceName> SoilTypeNames();

// The soil types a soil value belongs to, in words ("sand", "clay and silt").
std::string SoilUseText(unsigned use);

}  // namespace tavro::casefile
