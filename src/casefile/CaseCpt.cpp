// The CPT profile of a case: [cpt] names a profile file (relative to the
// case file) or gives the points inline.
//
// This is the one place where the profile of a case is loaded. A file in
// the engine's profile format is read here; GEF and AGS4 files (with
// location and test keys for AGS4) will be handed to the CPT importer from
// the marked branch below, which then also declares those keys in
// CaseKeys.cpp.
#include <fstream>
#include <sstream>

#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro::casefile {

CptProfile LoadCptProfile(const CptSource& source, const std::string& caseFile, std::vector<Problem>& problems) {
  CptProfile profile;
  const auto refuse = [&](const std::string& text) {
    problems.push_back({caseFile, source.line, source.column, source.key, text});
  };
  if (!source.file.empty()) {
    // Importer seam: a profile file of another format (.gef, .ags) is
    // imported here, by its extension, instead of read below.
    std::ifstream file(source.resolved, std::ios::binary);
    if (!file) {
      refuse("cannot open the CPT profile file " + source.resolved.string());
      return profile;
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
      profile = ReadCptProfileData(text.str(), source.resolved.string());
    } catch (const InputError& error) {
      refuse(error.what());
    }
    return profile;
  }
  for (size_t k = 0; k < source.depth.size(); ++k) {
    profile.points.push_back({source.depth[k], source.coneResistance[k]});
  }
  return profile;
}

}  // namespace tavro::casefile
