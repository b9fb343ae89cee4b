// Shared fixtures of the tools' tests (case files, CPT import, results
// writers): whole runs go through the shared library's public call, as the
// tools themselves do, never through the engine's internals.
#pragma once

#include <filesystem>
#include <string>

#include "SharedTestSupport.h"

namespace tavro::test {

// One whole run of the engine on an input data file (and an optional CPT
// profile file) in a scratch directory, with the fixed clock, through
// tavro::RunFiles: the report and plot file as the run writes them.
RunResult RunInputText(const std::string& inputText, const std::string& cptText = "");
RunResult RunInputFile(const std::filesystem::path& input, const std::filesystem::path& cpt = {});

}  // namespace tavro::test
