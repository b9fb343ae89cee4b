// The runs of the Python module, apart from Python: a case held as JSON read
// and analysed, alone or many on threads, every failure kept with its case.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro::python {

// A case as the module holds it: its keys, the name its problems carry (the
// case file it came from, or "case") and the folder a [cpt] file is taken
// relative to.
struct CaseSource {
  nlohmann::ordered_json keys;
  std::string fileName;
  std::filesystem::path directory;
};

// Reads the case; throws casefile::CaseFileError with every problem.
casefile::Case ReadSource(const CaseSource& source);

// What one run gave: its results, or the problems that refused the case,
// or the text of a fault.
struct Outcome {
  std::shared_ptr<Results> results;
  std::vector<casefile::Problem> problems;
  std::string fault;
};

// Reads and analyses the case, as `tavro CASE.toml` does; never throws.
Outcome RunSource(const CaseSource& source);

// Runs every case on `workers` threads (at least 1), the outcomes in the
// order of the cases.
std::vector<Outcome> RunSources(const std::vector<CaseSource>& sources, int workers);

}  // namespace tavro::python
