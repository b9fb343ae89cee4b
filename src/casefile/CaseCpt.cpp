// The CPT profile of a case: [cpt] names a profile file (relative to the
// case file) or gives the points inline.
//
// This is the one place where the profile of a case is loaded: a file in the
// engine's profile format is read, a contractor's GEF-CPT-Report or AGS4
// file is imported (its test chosen by cpt.location and cpt.test) with the
// same rules as `tavro cpt import`.
#include <cctype>
#include <fstream>
#include <sstream>

#include "casefile/CaseFile.h"
#include "cptimport/CptImport.h"
#include "tavro/Analysis.h"

namespace tavro::casefile {
namespace {

bool IsDeliveryFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".gef" || extension == ".ags";
}

}  // namespace

CptProfile LoadCptProfile(const CptSource& source, const std::string& caseFile, int32_t unitSystem,
                          std::vector<Problem>& problems, std::vector<Problem>* notes) {
  CptProfile profile;
  const auto at = [&](const std::string& text) { return Problem{caseFile, source.line, source.column, source.key, text}; };
  if (source.file.empty()) {
    for (size_t k = 0; k < source.depth.size(); ++k) {
      profile.points.push_back({source.depth[k], source.coneResistance[k]});
    }
    return profile;
  }
  if (IsDeliveryFile(source.resolved)) {
    try {
      const ImportedCpt imported = ImportCptFile(source.resolved, {source.location, source.test}, unitSystem);
      for (const ProfilePoint& point : imported.points) profile.points.push_back({point.depth, point.qc});
      if (notes != nullptr) {
        notes->push_back(at(ImportSummary(imported)));
        for (const std::string& note : imported.notes) notes->push_back(at(note));
      }
    } catch (const CptImportError& error) {
      problems.push_back(at(error.what()));
    }
    return profile;
  }
  std::ifstream file(source.resolved, std::ios::binary);
  if (!file) {
    problems.push_back(at("cannot open the CPT profile file " + source.resolved.string()));
    return profile;
  }
  std::ostringstream text;
  text << file.rdbuf();
  try {
    profile = ReadCptProfileData(text.str(), source.resolved.string());
  } catch (const InputError& error) {
    problems.push_back(at(error.what()));
  }
  return profile;
}

}  // namespace tavro::casefile
