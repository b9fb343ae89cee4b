// A case as data: the tables and keys of the case file held as a JSON value,
// for the programs that edit a case in memory (the studio's page, the Python
// module). The names, the units and the rules are those of the case file; a
// case held as JSON is read by the same reader and refused with the same
// problems, each naming its key (without a line and column, which only a
// file has).
//
//   {"analysis": {"units": "si", ...}, "pile": {...}, "layer": [{...}, ...]}
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "casefile/CaseFile.h"

namespace tavro::casefile {

// The case file `text` as JSON. Throws CaseFileError for a text that is not
// TOML.
nlohmann::ordered_json CaseJsonOf(std::string_view text, const std::string& fileName);

// The TOML text of a case held as JSON. Throws CaseFileError naming the key
// of a value that TOML cannot hold (null, an integer beyond 64 bits).
std::string CaseTomlOf(const nlohmann::ordered_json& json, const std::string& fileName);

// Reads a case held as JSON, as ReadCase reads a case file; `directory` is
// where a CPT profile file it names is looked for.
Case ReadCaseJson(const nlohmann::ordered_json& json, const std::string& fileName,
                  const std::filesystem::path& directory);

}  // namespace tavro::casefile
