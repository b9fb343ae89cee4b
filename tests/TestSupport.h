// Shared fixtures of the engine's tests: they reach into the engine's state
// and link the static engine. The tools' tests use ToolTestSupport.h.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "SharedTestSupport.h"
#include "engine/EngineState.h"

namespace tavro::test {

// A fresh engine state on the heap, with the fixed clock, a captured
// console and the report and plot files kept in memory.
struct TestEngine {
  std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
  std::ostringstream console;
  std::istringstream consoleInput;
  TestEngine();
  EngineState& s() { return *state; }
};

// Writes what the stages under test recorded, as a run writes it: the
// report after its heading into s.report, the plot file after its header
// line into s.plot (the record takes the state's derived input and unit
// labels first).
void WriteRecorded(EngineState& s);

// One whole run of the engine on an input data file (and an optional CPT
// profile file) in a scratch directory, with the fixed clock, through
// names.dat as the desktop host's call runs; `reuse` runs it on a state
// left by earlier runs.
RunResult RunInputText(const std::string& inputText, const std::string& cptText = "", EngineState* reuse = nullptr);
RunResult RunInputFile(const std::filesystem::path& input, const std::filesystem::path& cpt = {},
                       EngineState* reuse = nullptr);

}  // namespace tavro::test
