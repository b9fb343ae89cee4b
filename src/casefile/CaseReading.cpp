/*
 * Implements the reading state of one case file. Each typed reader (Real, Integer, Text, Flag,
 * Choice) checks one TOML node against its declared CaseKey. It either returns the value, or
 * records one Problem at the node's line and column and returns nothing, so the caller leaves that
 * model field unset. Problems and notes carry the file name given at construction, and the unit
 * system picks the unit shown in every expected-value text. Remember and Find keep the place of
 * the key behind each model field and soil row, and RenumberSoilRows must follow any reordering of
 * the soil rows. Paths marked by Suggested stop Missing from reporting a misspelt key a second
 * time, as absent.
 */
#include "casefile/CaseReading.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tavro::casefile {
namespace {

// The magnitudes that the engine computes with (as its input data file
// reader refuses others): 0, or from 1e-15 to 1e15.
constexpr double kSmallestMagnitude = 1e-15;
constexpr double kLargestMagnitude = 1e15;

// Characters of a text line that the input data file holds.
constexpr size_t kTextLength = 72;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Joins the quoted names with commas, the last two with "or": three choices a, b, c give `"a", "b"
// or "c"`, one gives `"a"` alone, and none gives an empty text.
std::string ChoiceList(std::span<const ChoiceName> choices) {
  std::string text;
  for (size_t k = 0; k < choices.size(); ++k) {
    if (k > 0) text += k + 1 == choices.size() ? " or " : ", ";
    text += Quoted(choices[k].name);
  }
  return text;
}

}  // namespace

std::string NumberText(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Writes the value with 12 significant digits and parses it back, e.g. 117.4 - 62.4 computes to a
// hair above 55, which prints as "55" and reads back as exactly 55. Should the parse fail, the
// value is returned as given.
double TwelveDigits(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
  double kept = value;
  std::from_chars(text, written.ptr, kept);
  return kept;
}

// Names the value with its text where it has one ("the integer 3"); any node type not listed here
// (dates, times, date-times) falls to the default.
std::string KindText(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string: return "the text " + Quoted(*node.value<std::string>());
    case toml::node_type::integer: return "the integer " + std::to_string(*node.value<int64_t>());
    case toml::node_type::floating_point: return "the number " + NumberText(*node.value<double>());
    case toml::node_type::boolean: return *node.value<bool>() ? "true" : "false";
    case toml::node_type::array: return "a list";
    case toml::node_type::table: return "a table";
    default: return "a date or time";
  }
}

// The problem points at the start of the node's region; `key` is the path the problem names, not
// necessarily the node's own.
void CaseReading::Add(const toml::source_region& where, std::string key, std::string text) {
  problems_.push_back(
      {file_, static_cast<int>(where.begin.line), static_cast<int>(where.begin.column), std::move(key), std::move(text)});
}

// For a check made after the value was read, at a place that Find or a remembered node gave.
void CaseReading::AddAt(const Place& place, std::string text) {
  problems_.push_back({file_, place.line, place.column, place.key, std::move(text)});
}

// Notes go to their own list, never into problems(), and TakeNotes hands them out once by moving
// them.
void CaseReading::Note(const Place& place, std::string text) {
  notes_.push_back({file_, place.line, place.column, place.key, std::move(text)});
}

bool CaseReading::WasSuggested(const std::string& path) const {
  for (const std::string& suggested : suggested_) {
    if (suggested == path) return true;
  }
  return false;
}

// A path marked by Suggested already has an "unknown key" problem for its misspelling, so its
// absence is not reported as well.
void CaseReading::Missing(const Place& place, const CaseKey& key, const std::string& why) {
  if (WasSuggested(place.key)) return;
  std::string expected;
  switch (key.type) {
    case KeyType::kText: expected = "a text in double quotes"; break;
    case KeyType::kChoice:
    case KeyType::kSoilChoice: expected = "one of " + ChoiceList(key.choices); break;
    case KeyType::kNames: expected = "a list of " + ChoiceList(key.choices); break;
    case KeyType::kFlag: expected = "true or false"; break;
    case KeyType::kInteger: expected = "a whole number, " + RangeText(key); break;
    default: expected = "a number, " + RangeText(key); break;
  }
  // A given reason follows "missing" after a semicolon, e.g. "missing; why (meaning); expected a
  // number, 0 or more (in)".
  AddAt(place, "missing" + (why.empty() ? "" : "; " + why) + " (" + std::string(key.meaning) + "); expected " + expected);
}

void CaseReading::Remember(const std::string& field, int row, const toml::source_region& where,
                           const std::string& key) {
  // A later Remember of the same field and row replaces the earlier place.
  places_[{field, row}] = {static_cast<int>(where.begin.line), static_cast<int>(where.begin.column), key};
}

// Keeps every place that is not a soil field, and soil fields at row 0, unchanged. Each new row
// k+1 takes the places of old row from[k]. E.g. from = {3, 1}: old row 3 becomes row 1, old row 1
// becomes row 2, and the places of old row 2 are dropped.
void CaseReading::RenumberSoilRows(const std::vector<int>& from) {
  std::map<std::pair<std::string, int>, Place> places;
  for (const auto& [where, place] : places_) {
    if (where.second == 0 || !where.first.starts_with("soil.")) places.emplace(where, place);
  }
  for (size_t k = 0; k < from.size(); ++k) {
    for (const auto& [where, place] : places_) {
      if (where.second == from[k] && where.first.starts_with("soil.")) places[{where.first, static_cast<int>(k + 1)}] = place;
    }
  }
  places_ = std::move(places);
}

Place CaseReading::Find(const std::string& field, int row) const {
  // "areaPoints.area" of point 2 was given by the key of areaPoints row 2.
  const std::string table = field.substr(0, field.find('.'));
  for (const auto& [name, at] : {std::pair{field, row}, std::pair{field, 0}, std::pair{table, row}, std::pair{table, 0}}) {
    const auto found = places_.find({name, at});
    if (found != places_.end()) return found->second;
  }
  return {};
}

std::string CaseReading::WithUnit(const CaseKey& key, const std::string& text) const {
  const std::string_view unit = key.Unit(units_);
  return unit.empty() ? text : text + " " + std::string(unit);
}

// With no range, only the unit is shown ("in ft"). With no unit, only the range is shown. With
// neither, the text is empty, and the callers' "a number, " then ends with no range.
std::string CaseReading::RangeText(const CaseKey& key) const {
  const std::string range = key.range.Text();
  const std::string_view unit = key.Unit(units_);
  if (range.empty()) return unit.empty() ? "" : "in " + std::string(unit);
  return unit.empty() ? range : range + " (" + std::string(unit) + ")";
}

// Integers are accepted and converted to double. The checks run in order: type, finiteness,
// magnitude, range. The first one that fails adds one problem, and the reader returns nothing.
std::optional<double> CaseReading::Real(const toml::node& node, const CaseKey& key, const std::string& path) {
  std::optional<double> value;
  if (node.is_integer()) {
    value = static_cast<double>(*node.value<int64_t>());
  } else if (node.is_floating_point()) {
    value = *node.value<double>();
  }
  const std::string expected = "expected a number, " + RangeText(key);
  if (!value) {
    Add(node.source(), path, expected + "; got " + KindText(node));
    return std::nullopt;
  }
  // TOML can spell inf and nan as floats; these get the same "expected" text as a wrong type.
  if (!std::isfinite(*value)) {
    Add(node.source(), path, expected + "; got " + KindText(node));
    return std::nullopt;
  }
  const double magnitude = std::fabs(*value);
  // Zero passes; 5e-16 and 2e15 are refused, while 1e-15 and 1e15 are accepted.
  if (*value != 0 && (magnitude < kSmallestMagnitude || magnitude > kLargestMagnitude)) {
    Add(node.source(), path,
        NumberText(*value) + " is beyond the magnitudes the engine computes with (0, or 1e-15 to 1e15); " + expected);
    return std::nullopt;
  }
  if (!key.range.Holds(*value)) {
    Add(node.source(), path, WithUnit(key, NumberText(*value)) + " is outside the allowed range; " + expected);
    return std::nullopt;
  }
  return value;
}

// A float node such as 3.0 is refused here, because TOML keeps integers and floats apart.
std::optional<int64_t> CaseReading::Integer(const toml::node& node, const CaseKey& key, const std::string& path) {
  const std::string expected = "expected a whole number, " + RangeText(key);
  if (!node.is_integer()) {
    Add(node.source(), path, expected + "; got " + KindText(node));
    return std::nullopt;
  }
  const int64_t value = *node.value<int64_t>();
  // The range is checked on the value as a double. Values above the int32_t maximum are refused
  // even when the range has no upper end, because the model holds int32_t.
  if (!key.range.Holds(static_cast<double>(value)) || value > std::numeric_limits<int32_t>::max()) {
    Add(node.source(), path, std::to_string(value) + " is outside the allowed range; " + expected);
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> CaseReading::Text(const toml::node& node, const CaseKey& key, const std::string& path) {
  if (!node.is_string()) {
    Add(node.source(), path, "expected a text in double quotes; got " + KindText(node));
    return std::nullopt;
  }
  std::string text = *node.value<std::string>();
  // Any control character except tab is refused, including the line breaks a multi-line TOML
  // string can hold.
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      Add(node.source(), path, "expected one line of text; got a line break or control character");
      return std::nullopt;
    }
  }
  // The length limit applies only to keys bound to a text field of the model, and text.size()
  // counts bytes.
  if (key.text != nullptr && text.size() > kTextLength) {
    Add(node.source(), path,
        "expected at most 72 characters, which the input data file keeps; got " + std::to_string(text.size()));
    return std::nullopt;
  }
  return text;
}

std::optional<bool> CaseReading::Flag(const toml::node& node, const CaseKey&, const std::string& path) {
  if (!node.is_boolean()) {
    Add(node.source(), path, "expected true or false; got " + KindText(node));
    return std::nullopt;
  }
  return *node.value<bool>();
}

// Names match exactly, case included, and the first choice with that name gives its code.
std::optional<int32_t> CaseReading::Choice(const toml::node& node, const CaseKey& key, const std::string& path) {
  const std::string expected = "expected one of " + ChoiceList(key.choices);
  if (!node.is_string()) {
    Add(node.source(), path, expected + "; got " + KindText(node));
    return std::nullopt;
  }
  const std::string name = *node.value<std::string>();
  std::vector<std::string_view> names;
  for (const ChoiceName& choice : key.choices) {
    if (choice.name == name) return choice.code;
    names.push_back(choice.name);
  }
  const std::string nearest = NearestName(name, names);
  // The key's own path is marked, so the Missing that could follow for this refused value is not
  // added a second time.
  if (!nearest.empty()) Suggested(path);
  Add(node.source(), path,
      "unknown name " + Quoted(name) + (nearest.empty() ? "" : "; did you mean " + Quoted(nearest) + "?") + " (" +
          expected + ")");
  return std::nullopt;
}

// Each unknown key gets one problem at its name, and reading goes on. A near known key is offered
// as a suggestion and its path is marked as suggested; with no near key, every known key is
// listed.
void CheckKeys(CaseReading& reading, const toml::table& table, const std::string& tablePath,
               const std::vector<std::string_view>& known) {
  for (auto&& [name, node] : table) {
    bool found = false;
    for (const std::string_view k : known) found = found || k == name.str();
    if (found) continue;
    const std::string nearest = NearestName(name.str(), known);
    std::string text = "unknown key";
    if (!nearest.empty()) {
      text += "; did you mean `" + nearest + "`?";
      reading.Suggested(tablePath + "." + nearest);
    } else {
      text += "; the keys here are ";
      for (size_t k = 0; k < known.size(); ++k) text += (k > 0 ? ", " : "") + std::string(known[k]);
    }
    reading.Add(name.source(), tablePath + "." + std::string(name.str()), text);
  }
}

}  // namespace tavro::casefile
