// The shared state of reading one case file: the problems found so far, the
// place of every key that set a field of the model (so that a refusal of
// the engine points at the key) and the reading of one value by its
// declared key.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <toml++/toml.h>
#include <vector>

#include "casefile/CaseFile.h"
#include "casefile/CaseKeys.h"

namespace tavro::casefile {

struct Place {
  int line = 0;
  int column = 0;
  std::string key;
};

class CaseReading {
 public:
  CaseReading(std::string fileName, int32_t unitSystem) : file_(std::move(fileName)), units_(unitSystem) {}

  const std::string& file() const { return file_; }
  int32_t units() const { return units_; }
  void SetUnits(int32_t units) { units_ = units; }

  void Add(const toml::source_region& where, std::string key, std::string text);
  void AddAt(const Place& place, std::string text);
  void Note(const Place& place, std::string text);
  const std::vector<Problem>& problems() const { return problems_; }
  std::vector<Problem> TakeNotes() { return std::move(notes_); }

  // A key path that an unknown key was taken to be a misspelling of: its
  // absence is not reported again.
  void Suggested(std::string path) { suggested_.push_back(std::move(path)); }
  bool WasSuggested(const std::string& path) const;
  // "missing (meaning); expected a number, 0 or more (in)"
  void Missing(const Place& place, const CaseKey& key, const std::string& why = {});

  // Remembers that `key` at `where` gave model field `field` (soil row `row`).
  void Remember(const std::string& field, int row, const toml::source_region& where, const std::string& key);
  // The soil rows were renumbered: new row k (1-based) comes from old row
  // from[k - 1]; the places of the soil fields follow them.
  void RenumberSoilRows(const std::vector<int>& from);
  // The key that gave model field `field` (row `row`); a place without a
  // line when none did.
  Place Find(const std::string& field, int row) const;

  // The value of a declared number key: its type, its magnitude and its
  // range checked. `path` is the key's path as the problem names it.
  std::optional<double> Real(const toml::node& node, const CaseKey& key, const std::string& path);
  std::optional<int64_t> Integer(const toml::node& node, const CaseKey& key, const std::string& path);
  std::optional<std::string> Text(const toml::node& node, const CaseKey& key, const std::string& path);
  std::optional<bool> Flag(const toml::node& node, const CaseKey& key, const std::string& path);
  // The code of a choice key's name.
  std::optional<int32_t> Choice(const toml::node& node, const CaseKey& key, const std::string& path);

  // "24 in", "0 or more (in)": a value or a range with the key's unit.
  std::string WithUnit(const CaseKey& key, const std::string& text) const;
  std::string RangeText(const CaseKey& key) const;

 private:
  std::string file_;
  int32_t units_;
  std::vector<Problem> problems_;
  std::vector<Problem> notes_;
  std::map<std::pair<std::string, int>, Place> places_;
  std::vector<std::string> suggested_;
};

// The TOML tables of a case file's text; CaseFileError for a text that is
// not TOML, at the place where it stops being TOML.
toml::table ParseCaseText(std::string_view text, const std::string& fileName);
// Reads the tables of a case, as ReadCase reads its text.
Case ReadCaseTable(const toml::table& root, const std::string& fileName, const std::filesystem::path& directory);

// "a string", "an integer", ...: the kind of a TOML value, for a problem.
std::string KindText(const toml::node& node);
// The shortest text of a number.
std::string NumberText(double value);
// A value the reader computes, kept to 12 significant digits, so that it
// reads as a person writes it, in the model and in a file written from it
// (117.4 - 62.4 is 55, 2 x (13.6 + 14.6) is 56.4).
double TwelveDigits(double value);
// Reports every key of `table` that `known` does not hold, with the nearest
// known key suggested.
void CheckKeys(CaseReading& reading, const toml::table& table, const std::string& tablePath,
               const std::vector<std::string_view>& known);

}  // namespace tavro::casefile
