// Reading the JSON bodies of the studio's requests, and the case each
// carries, within the studio's limits and folder.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "casefile/CaseFile.h"
#include "studio/StudioApi.h"

namespace tavro::studio {

using Json = nlohmann::ordered_json;

// The body as JSON; throws std::invalid_argument for a body that is not a
// JSON object or nests deeper than a case does.
Json ParseBody(const std::string& body);

// The text member `name` of `object`; `fallback` when it is absent; throws
// std::invalid_argument when it is there but not text.
std::string TextMember(const Json& object, const char* name, const std::string& fallback = {});

// A case named `name` (relative to the folder, "untitled.toml" when empty)
// read from its JSON: the case, or every problem found, each with its key.
// A CPT profile file the case names must lie in the folder.
struct ReadOutcome {
  std::optional<casefile::Case> read;
  std::vector<casefile::Problem> problems;
  std::filesystem::path file;  // where the case is (or would be) in the folder
};
ReadOutcome ReadStudioCase(const Json& caseJson, const std::string& name, const StudioOptions& options);

// Problems as [{key, text}].
Json ProblemsJson(const std::vector<casefile::Problem>& problems);

}  // namespace tavro::studio
