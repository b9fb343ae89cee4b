// The library's calls: one analysis in memory, one analysis of named files,
// and the report and plot text of a run.
#include <memory>

#include "design/DesignCheck.h"
#include "engine/EngineState.h"
#include "run/ResultsRecord.h"
#include "run/RunSequence.h"
#include "engine/RunRecord.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// A fresh state for one call, with the outside world that `options` gives.
std::unique_ptr<EngineState> StateFor(const RunOptions& options) {
  auto state = std::make_unique<EngineState>();
  EngineState& s = *state;
  if (options.when) {
    const LocalDateTime when = *options.when;
    s.env.clock = [when] { return when; };
  } else {
    s.env.clock = &SystemLocalTime;
  }
  s.env.consoleOut = options.console;
  s.control.versionText = options.versionText;
  s.control.inputFileName = options.inputFile;
  s.control.reportFileName = options.reportFile;
  s.control.plotFileName = options.plotFile;
  s.control.cptFileName = options.cptFile;
  return state;
}

Results Finish(EngineState& s, int32_t status) {
  Results results = CollectResults(s, status);
  s.record.reportText = s.report.Contents();
  s.record.plotText = s.plot.Contents();
  results.record = std::make_shared<RunRecord>(std::move(s.record));
  return results;
}

}  // namespace

Results Analyze(const AnalysisInput& input, const CptProfile& cpt, const RunOptions& options) {
  const auto state = StateFor(options);
  EngineState& s = *state;
  s.report.OpenInMemory();
  s.plot.OpenInMemory();
  Results results = Finish(s, RunAnalysisOfModel(s, input, cpt));
  design::AnswerDesign(results, input, cpt, options);
  return results;
}

Results RunFiles(const RunOptions& options) {
  const auto state = StateFor(options);
  EngineState& s = *state;
  s.report.KeepCopy();
  s.plot.KeepCopy();
  return Finish(s, RunAnalysisOfFiles(s));
}

std::string ReportText(const Results& results) { return results.record ? results.record->reportText : std::string(); }

std::string PlotText(const Results& results) { return results.record ? results.record->plotText : std::string(); }

const char* EngineVersion() { return TAVRO_VERSION; }

const MethodResult* Results::FindMethod(int32_t method) const {
  for (const MethodResult& m : methods) {
    if (m.method == method) return &m;
  }
  return nullptr;
}

}  // namespace tavro
