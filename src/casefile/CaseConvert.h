// `tavro convert`: an input data file to a case file and back, the
// direction given by the extensions (.dat, .toml).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "casefile/CaseFile.h"

namespace tavro::casefile {

struct ConvertRequest {
  std::filesystem::path input;
  std::filesystem::path output;
  // A CPT profile file for the [cpt] table of a case file written from a
  // data file (which names no profile); empty for none.
  std::filesystem::path cpt;
};

// Converts request.input into request.output. Every problem goes to
// `errors` (file:line:column, key, what); what was written goes to
// `messages`. Nothing is written when there is a problem. Returns the exit
// status: 0 done, 3 the input is refused, 4 the output cannot be written,
// 5 the conversion would not give back the same analysis, 64 the
// extensions name no direction.
int Convert(const ConvertRequest& request, std::ostream& messages, std::ostream& errors);

// Whether `path` names a case file (.toml) rather than an input data file.
bool IsCaseFile(const std::filesystem::path& path);

// Writes `text` to `path` whole or not at all (through a file beside it
// that is renamed). Returns false when it cannot.
bool WriteWhole(const std::filesystem::path& path, const std::string& text);

}  // namespace tavro::casefile
