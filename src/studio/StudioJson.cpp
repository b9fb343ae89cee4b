/*
 * Turns a request body into a JSON object within the nesting limit, takes text members from it,
 * and reads the case it carries into a casefile::Case confined to the studio's folder, or into the
 * problems that stop it. Handlers call ParseBody first, then TextMember and ReadStudioCase, and
 * answer problems through ProblemsJson.
 */
#include "studio/StudioJson.h"

#include <stdexcept>

#include "casefile/CaseJson.h"
#include "studio/StudioSafety.h"

namespace tavro::studio {

Json ParseBody(const std::string& body) {
  // Nesting is measured on the raw text before parsing, so a deeply nested body is refused before
  // the parser recurses into it.
  if (JsonNesting(body) > kMaxJsonNesting) {
    throw std::invalid_argument("the request nests arrays or objects deeper than a case does");
  }
  Json json = Json::parse(body);  // nlohmann::json::parse_error for a text that is not JSON
  if (!json.is_object()) throw std::invalid_argument("the request must be a JSON object");
  return json;
}

std::string TextMember(const Json& object, const char* name, const std::string& fallback) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return fallback;
  if (!found->is_string()) throw std::invalid_argument(std::string("\"") + name + "\" must be text");
  return found->get<std::string>();
}

ReadOutcome ReadStudioCase(const Json& caseJson, const std::string& name, const StudioOptions& options) {
  ReadOutcome outcome;
  const std::string fileName = name.empty() ? "untitled.toml" : name;
  const Confinement confined = ConfineName(options.folder, fileName, "toml");
  if (!confined.file) {
    outcome.problems.push_back({fileName, 0, 0, "", confined.problem});
    return outcome;
  }
  outcome.file = confined.file->path;
  const std::filesystem::path directory = outcome.file.parent_path();
  // The profile file a case names is read from the folder only.
  if (caseJson.is_object() && caseJson.contains("cpt") && caseJson["cpt"].is_object()) {
    const Json& cpt = caseJson["cpt"];
    if (cpt.contains("file") && cpt["file"].is_string()) {
      const std::filesystem::path cptFile(cpt["file"].get<std::string>());
      // A relative profile name is checked as resolved against the case's own folder, so for
      // sub/a.toml the name b.cpt means sub/b.cpt; a name with a root is refused outright, and an
      // empty one is left to the reader.
      if (!cptFile.empty() && (cptFile.has_root_path() || !InsideFolder(options.folder, directory / cptFile))) {
        outcome.problems.push_back({fileName, 0, 0, "cpt.file", "names a file outside the studio's folder"});
        return outcome;
      }
    }
  }
  try {
    outcome.read = casefile::ReadCaseJson(caseJson, fileName, directory);
  } catch (const casefile::CaseFileError& error) {
    outcome.problems = error.problems();
  }
  return outcome;
}

Json ProblemsJson(const std::vector<casefile::Problem>& problems) {
  Json list = Json::array();
  for (const casefile::Problem& problem : problems) list.push_back({{"key", problem.key}, {"text", problem.text}});
  return list;
}

}  // namespace tavro::studio
