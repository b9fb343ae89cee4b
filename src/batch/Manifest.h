// The batch manifest: the list of cases of a batch, each a case file (or an
// input data file) with keys overridden, and each with a stable, readable
// name. docs/batch.md describes both forms:
//
//   TOML:  base = "pile.toml"                  the case every case starts from
//          [set]   methods.load_transfer = "api_rp2a"        for every case
//          [sweep] pile.outside_diameter = [900, 1200]       every combination
//                  pile.total_length = [30, 40]
//                  cpt.file = "cpt/*.gef"                    every file of a folder
//          [[case]] name = "BH03"  file = "BH03.toml"  set = { ... }
//   CSV:   file,pile.outside_diameter,pile.total_length      one case a row
//          pile.toml,900,30
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "casefile/CaseFile.h"

namespace tavro::batch {

// One key of a case file set to one value.
struct Override {
  std::string key;    // "pile.outside_diameter"
  toml::array value;  // the value, as its one element (a CPT file's name made absolute)
  std::string text;   // the value as the summary shows it ("900", "cpt/BH03.gef")
  bool numeric = false;
  double number = 0;
};

// A value of a varied parameter of a case, for the summary.
struct Parameter {
  std::string key;
  std::string text;
  bool numeric = false;
  double number = 0;
};

struct BatchCase {
  std::string name;
  std::filesystem::path source;     // the case file or input data file it starts from (absolute)
  std::vector<Override> overrides;  // applied in this order
  std::vector<Parameter> parameters;  // what varies from case to case, in the manifest's key order
};

struct Manifest {
  std::filesystem::path file;
  std::string title;  // for the summary page; the manifest's name when not given
  std::vector<BatchCase> cases;
  std::vector<std::string> parameterKeys;  // the summary's parameter columns, in order
  std::optional<double> timeLimit;         // seconds per case
  std::string id;  // a hash of the case names and parameters: shards of one manifest share it
};

// Keys a batch may set besides those of the case file: derived from others.
//   pile.wall_thickness  inside_diameter := outside_diameter - 2 x thickness
//   pile.penetration     total_length := penetration + stickup_length
inline constexpr const char* kWallThicknessKey = "pile.wall_thickness";
inline constexpr const char* kPenetrationKey = "pile.penetration";

// Reads a manifest (.toml, or .csv). Throws casefile::CaseFileError with
// every problem found: a misspelt key names the manifest's line and column
// and the key meant, as a case file's does.
Manifest ReadManifest(const std::filesystem::path& file);

// Parts of reading a manifest, shared by its two forms.
namespace manifest {

// A problem when `key` is no key that a batch may set (with the nearest
// known key); empty when it is one.
std::string CheckOverrideKey(const std::string& key, const toml::node& value);

// The override of `key` by `value`; a CPT file is named relative to
// `directory` (the manifest's).
Override MakeOverride(const std::string& key, const toml::node& value, const std::filesystem::path& directory);

// Names every case: its label (an explicit name, or the source file's stem
// when the sources differ, and its own keys) and the swept keys' values:
// "d900_L30_cpt-BH03". Problems when two cases get the same name.
void NameCases(std::vector<BatchCase>& cases, const std::vector<std::optional<std::string>>& labels,
               const std::vector<size_t>& ownKeyCount, const std::string& manifestFile,
               std::vector<casefile::Problem>& problems);

// The short form of one key's value in a case name: "d900", "L30", "cpt-BH03".
std::string NamePart(const Override& override);

// The manifest's id, parameter keys and the "file" parameter when the
// sources differ.
void Finish(Manifest& manifest);

// The two forms; `text` is the manifest file's contents.
Manifest ReadToml(const std::filesystem::path& file, const std::string& text);
Manifest ReadCsv(const std::filesystem::path& file, const std::string& text);

// A number as a name and the summary show it: the shortest text that reads
// back to the same double, without exponent from 1e-4 to 1e15 ("900",
// "1.5", "200000000", "1e-05").
std::string NumberText(double value);

}  // namespace manifest

}  // namespace tavro::batch
