/*
 * Reads a manifest as CSV or TOML, chosen by its extension, then Finish derives the parameter
 * columns and the id. The shared helpers check each overridden key against the case file's tables,
 * build Overrides with normalized number text, and name cases from their labels and swept values.
 * Two cases that end up with one name are reported as a problem.
 */
#include "batch/Manifest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "batch/Hash.h"
#include "casefile/CaseKeys.h"

namespace tavro::batch {
namespace manifest {
namespace {

// The short names of the keys a sweep varies most, for case names.
struct KeyAbbreviation {
  std::string_view key;
  std::string_view part;
};
// An abbreviation is joined to its value with no separator, so 900 becomes "d900"; the CPT entries
// end in '-' to give "cpt-BH03".
constexpr KeyAbbreviation kAbbreviations[] = {
    {"pile.outside_diameter", "d"}, {"pile.inside_diameter", "di"},   {"pile.wall_thickness", "t"},
    {"pile.total_length", "L"},     {"pile.penetration", "pen"},      {"pile.stickup_length", "stickup"},
    {"cpt.file", "cpt-"},           {"cpt.location", "loc-"},          {"cpt.test", "test-"},
};

// Only real and integer keys demand a numeric value; other key types are not type-checked here.
bool IsNumberKey(const casefile::CaseKey& key) {
  return key.type == casefile::KeyType::kReal || key.type == casefile::KeyType::kInteger;
}

// Letters, digits and . _ + - only; anything else becomes '-'.
std::string Sanitized(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '+' || c == '-';
    out += plain ? c : '-';
  }
  // A folder's name: never "", "." or "..".
  if (out.find_first_not_of('.') == std::string::npos) out = "case" + out;
  return out;
}

std::string ValueText(const toml::node& value) {
  if (const auto* i = value.as_integer()) return std::to_string(i->get());
  // Floats go through NumberText, so their text matches that of numeric overrides.
  if (const auto* f = value.as_floating_point()) return NumberText(f->get());
  if (const auto* s = value.as_string()) return s->get();
  if (const auto* b = value.as_boolean()) return b->get() ? "true" : "false";
  std::ostringstream text;
  text << toml::toml_formatter(value, toml::format_flags::none);
  return text.str();
}

}  // namespace

std::string NumberText(double value) {
  char buffer[64];
  const double magnitude = std::abs(value);
  // Zero and magnitudes in [1e-4, 1e15) are written in fixed form, the rest in scientific form.
  // With no precision given, to_chars writes the shortest text that round-trips: 1.5 gives "1.5",
  // 1e-5 gives "1e-05".
  const bool plain = value == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    plain ? std::chars_format::fixed : std::chars_format::scientific);
  return std::string(buffer, result.ptr);
}

std::string CheckOverrideKey(const std::string& key, const toml::node& value) {
  // Splits at the first dot: "pile.outside_diameter" gives table "pile" and name
  // "outside_diameter". A key with no dot leaves the name empty.
  const size_t dot = key.find('.');
  const std::string table = key.substr(0, dot);
  const std::string name = dot == std::string::npos ? std::string() : key.substr(dot + 1);
  // The two derived keys skip the table lookup and only have to be numbers.
  const bool derived = key == kWallThicknessKey || key == kPenetrationKey;
  if (derived) return value.is_number() ? std::string() : "expected a number";
  const auto tables = casefile::CaseTables();
  if (std::find(tables.begin(), tables.end(), table) == tables.end()) {
    const std::string nearest = casefile::NearestName(table, tables);
    return "unknown table `" + table + "` of a case file" +
           (nearest.empty() ? "" : "; did you mean `" + nearest + "`?");
  }
  if (table == "layer" || table == "soil_row") {
    return "the soil rows of [[" + table + "]] cannot be set one key at a time; give a case file per soil profile";
  }
  // Refuses a bare "pile" as well as a nested "pile.a.b".
  if (name.empty() || name.find('.') != std::string::npos) return "expected a key of [" + table + "]: " + table + ".KEY";
  const casefile::CaseKey* found = casefile::FindKey(table, name);
  if (found == nullptr) {
    std::vector<std::string> known;
    for (const casefile::CaseKey* k : casefile::KeysOf(table)) known.emplace_back(k->name);
    // The derived keys join the candidates, so a misspelt "pile.wal_thickness" can still get a
    // suggestion.
    if (table == "pile") known.insert(known.end(), {"wall_thickness", "penetration"});
    std::vector<std::string_view> views(known.begin(), known.end());
    const std::string nearest = casefile::NearestName(name, views);
    return "unknown key of a case file" + (nearest.empty() ? "" : "; did you mean `" + table + "." + nearest + "`?");
  }
  if (IsNumberKey(*found) && !value.is_number()) return "expected a number";
  return {};
}

Override MakeOverride(const std::string& key, const toml::node& value, const std::filesystem::path& directory) {
  Override o;
  o.key = key;
  o.text = ValueText(value);
  // Any number, integer or float, is stored as a double and its text rewritten. An integer 900
  // therefore reads "900", and 1.50 reads "1.5".
  if (value.is_number()) {
    // The text of the number itself, so that a summary read back from its
    // JSON shows the same text.
    o.numeric = true;
    o.number = value.value<double>().value_or(0.0);
    o.text = NumberText(o.number);
  }
  // A CPT file is joined to the manifest's directory and normalized in the value only. `text`
  // keeps the name as written, such as "cpt/BH03.gef".
  if (key == "cpt.file" && value.is_string()) {
    const std::filesystem::path file(value.as_string()->get());
    o.value.push_back((directory / file).lexically_normal().string());
  } else {
    // Any other value is stored as the single element of the array.
    value.visit([&](auto&& node) { o.value.push_back(node); });
  }
  return o;
}

std::string NamePart(const Override& o) {
  std::string value = o.text;
  // Only the file's stem names the case: "cpt/BH03.gef" gives "cpt-BH03".
  if (o.key == "cpt.file") value = std::filesystem::path(o.text).stem().string();
  for (const KeyAbbreviation& a : kAbbreviations) {
    if (a.key == o.key) return Sanitized(std::string(a.part) + value);
  }
  // A key without an abbreviation uses its last segment and a '-': "methods.load_transfer" set to
  // "api_rp2a" gives "load_transfer-api_rp2a".
  const std::string name = o.key.substr(o.key.rfind('.') + 1);
  return Sanitized(name + "-" + value);
}

void NameCases(std::vector<BatchCase>& cases, const std::vector<std::optional<std::string>>& labels,
               const std::vector<size_t>& ownKeyCount, const std::string& manifestFile,
               std::vector<casefile::Problem>& problems) {
  bool sourcesDiffer = false;
  for (const BatchCase& c : cases) sourcesDiffer = sourcesDiffer || c.source != cases.front().source;
  std::map<std::string, std::vector<size_t>> byName;
  for (size_t i = 0; i < cases.size(); ++i) {
    BatchCase& c = cases[i];
    std::vector<std::string> parts;
    // The overrides are: the batch's own [set] first, then the case's own
    // keys (ownKeyCount of them), then the swept keys.
    const size_t own = ownKeyCount[i];
    // This holds when `parameters` counts the own keys and the swept keys together. With 2 [set],
    // 1 own and 2 swept overrides, parameters has 3, so sweepStart = 5 - 3 + 1 = 3: the own key
    // sits at index 2, the swept keys at 3 and 4.
    const size_t sweepStart = c.overrides.size() - c.parameters.size() + own;
    // A label replaces the source stem and the own keys, but swept values are still appended, as
    // in "BH03_d900".
    if (labels[i]) {
      parts.push_back(Sanitized(*labels[i]));
    } else {
      if (sourcesDiffer) parts.push_back(Sanitized(c.source.stem().string()));
      for (size_t k = sweepStart - own; k < sweepStart; ++k) parts.push_back(NamePart(c.overrides[k]));
    }
    for (size_t k = sweepStart; k < c.overrides.size(); ++k) parts.push_back(NamePart(c.overrides[k]));
    std::string name;
    for (const std::string& part : parts) name += (name.empty() ? "" : "_") + part;
    // When nothing gave a part, the source file's stem names the case.
    c.name = name.empty() ? Sanitized(c.source.stem().string()) : name;
    byName[c.name].push_back(i);
  }
  // Cases that share a name keep it; each shared name gives one problem with its count.
  for (const auto& [name, indices] : byName) {
    if (indices.size() < 2) continue;
    problems.push_back({manifestFile, 0, 0, "",
                        std::to_string(indices.size()) + " cases are named " + name +
                            "; give each [[case]] its own name, or vary a key that tells them apart"});
  }
}

void Finish(Manifest& m) {
  bool sourcesDiffer = false;
  for (const BatchCase& c : m.cases) sourcesDiffer = sourcesDiffer || c.source != m.cases.front().source;
  const std::filesystem::path directory = m.file.parent_path();
  std::vector<std::string> keys;
  // When the sources differ, "file" becomes the first column. Its value is the path relative to
  // the manifest's folder, in forward-slash form.
  if (sourcesDiffer) keys.push_back("file");
  for (BatchCase& c : m.cases) {
    if (sourcesDiffer) {
      c.parameters.insert(c.parameters.begin(),
                          Parameter{"file", c.source.lexically_relative(directory).generic_string(), false, 0});
    }
    // Columns follow the order in which keys are first met across the cases.
    for (const Parameter& p : c.parameters) {
      if (std::find(keys.begin(), keys.end(), p.key) == keys.end()) keys.push_back(p.key);
    }
  }
  m.parameterKeys = keys;
  // Each field is hashed with its length, so the id changes with any case name, parameter key or
  // value, or with the order of the cases.
  Hasher id;
  for (const BatchCase& c : m.cases) {
    id.AddField(c.name);
    for (const Parameter& p : c.parameters) id.AddField(p.key).AddField(p.text);
  }
  m.id = id.Hex();
  // A manifest with no title is shown by its file name, such as "sweep.toml".
  if (m.title.empty()) m.title = m.file.filename().string();
}

}  // namespace manifest

Manifest ReadManifest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw casefile::CaseFileError({casefile::Problem{file.string(), 0, 0, "", "cannot be opened"}});
  std::ostringstream text;
  text << in.rdbuf();
  std::string extension = file.extension().string();
  // The extension is lowercased, so ".CSV" reads as CSV; any other extension is read as TOML.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  Manifest m = extension == ".csv" ? manifest::ReadCsv(file, text.str()) : manifest::ReadToml(file, text.str());
  // `file` is made absolute before Finish, which takes its parent folder and file name.
  m.file = std::filesystem::absolute(file).lexically_normal();
  manifest::Finish(m);
  return m;
}

}  // namespace tavro::batch
