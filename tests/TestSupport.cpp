/*
 * Builds the test fixtures that reach into the engine. TestEngine wires a fresh EngineState to the
 * fixed clock, to string streams for its console, and to report and plot files kept in memory.
 * RunInputText writes the input, an optional CPT profile and names.dat into a scratch directory.
 * It then points a new or reused state at them, runs RunAnalysis and reads the written files back.
 */
#include "TestSupport.h"

#include "engine/EngineState.h"
#include "output/PlotFile.h"
#include "output/ReportFile.h"
#include "run/RunSequence.h"

namespace tavro::test {

TestEngine::TestEngine() {
  EngineState& st = *state;
  st.env.clock = &FixedClock;
  st.env.consoleOut = &console;
  st.env.consoleIn = &consoleInput;
  st.report.OpenInMemory();
  st.plot.OpenInMemory();
}

RunResult RunInputText(const std::string& inputText, const std::string& cptText, EngineState* reuse) {
  TempDir dir;
  WriteFile(dir / "input.dat", inputText);
  const bool withCpt = !cptText.empty();
  if (withCpt) WriteFile(dir / "profile.cpt", cptText);
  // The last line of names.dat names the CPT profile, or is empty when there is none.
  WriteFile(dir / "names.dat", std::string("1.0\nTEST\nTEST\n0\ninput.dat\ninput.out\ninput.plt\n") +
                                   (withCpt ? "profile.cpt\n" : "\n"));
  std::unique_ptr<EngineState> fresh;
  EngineState* state = reuse;
  if (state == nullptr) {
    fresh = std::make_unique<EngineState>();
    state = fresh.get();
  }
  std::ostringstream console;
  std::istringstream consoleInput;
  // These are set even on a reused state, so every run uses the fixed clock and this run's console
  // and directory.
  state->env.clock = &FixedClock;
  state->env.consoleOut = &console;
  state->env.consoleIn = &consoleInput;
  state->env.workingDirectory = dir.path();
  RunResult result;
  result.status = RunAnalysis(*state);
  result.report = MaskWorkDir(ReadFile(dir / "input.out"), dir.path());
  result.plot = ReadFile(dir / "input.plt");
  result.console = console.str();
  return result;
}

RunResult RunInputFile(const std::filesystem::path& input, const std::filesystem::path& cpt, EngineState* reuse) {
  return RunInputText(ReadFile(input), cpt.empty() ? std::string() : ReadFile(cpt), reuse);
}

void WriteRecorded(EngineState& s) {
  s.record.input = s.input;
  s.record.units = s.units;
  WriteReportBody(s.record, s.report);
  WritePlotBody(s.record, s.plot);
}

}  // namespace tavro::test
