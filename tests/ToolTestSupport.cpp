/*
 * Runs the engine for the tools' tests through the public RunFiles call alone. The input and an
 * optional CPT file go into a scratch directory, and the options point the report and plot files
 * there, with the fixed clock and a captured console. The results are read back with the directory
 * masked.
 */
#include "ToolTestSupport.h"

#include <sstream>

#include "tavro/Analysis.h"

namespace tavro::test {

RunResult RunInputText(const std::string& inputText, const std::string& cptText) {
  TempDir dir;
  WriteFile(dir / "input.dat", inputText);
  std::ostringstream console;
  RunOptions options;
  options.versionText = "1.0";
  options.inputFile = (dir / "input.dat").string();
  options.reportFile = (dir / "input.out").string();
  options.plotFile = (dir / "input.plt").string();
  if (!cptText.empty()) {
    WriteFile(dir / "profile.cpt", cptText);
    options.cptFile = (dir / "profile.cpt").string();
  }
  options.when = FixedClock();
  options.console = &console;
  RunResult result;
  // The status enum is stored as its integer value so RunResult stays shared with the engine's
  // tests.
  result.status = static_cast<int>(RunFiles(options).status);
  result.report = MaskWorkDir(ReadFile(dir / "input.out"), dir.path());
  result.plot = ReadFile(dir / "input.plt");
  result.console = console.str();
  return result;
}

RunResult RunInputFile(const std::filesystem::path& input, const std::filesystem::path& cpt) {
  return RunInputText(ReadFile(input), cpt.empty() ? std::string() : ReadFile(cpt));
}

}  // namespace tavro::test
