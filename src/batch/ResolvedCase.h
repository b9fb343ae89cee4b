// A case of a batch made concrete: the case file that its folder holds
// (the source case with the manifest's keys set), so that every result can
// be reproduced alone with `tavro FOLDER/case.toml`, and the content hash
// that tells whether a finished case's inputs have changed since.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "batch/Manifest.h"

namespace tavro::batch {

struct ResolvedCase {
  std::string text;               // the case file, TOML
  std::filesystem::path cptFile;  // the CPT file it names (absolute); empty for none
  std::string hash;               // of the case file, the CPT file's bytes and the engine's version
  std::string problem;            // why the case cannot be made; empty when it can
};

// Reads each source file once (a case file as TOML, an input data file
// converted to a case file) and makes the cases from them.
class CaseResolver {
 public:
  explicit CaseResolver(std::string manifestName) : manifestName_(std::move(manifestName)) {}
  ResolvedCase Resolve(const BatchCase& c);

 private:
  struct Source {
    toml::table document;
    std::string problem;
  };
  const Source& SourceOf(const std::filesystem::path& path);

  std::string manifestName_;
  std::map<std::filesystem::path, Source> sources_;
  std::map<std::filesystem::path, std::string> cptHashes_;
};

}  // namespace tavro::batch
