// The library's calls: one analysis in memory, one analysis of named files,
// and the report and plot text of a run.
#include <memory>
#include <string>
#include <utility>

#include "design/DesignCheck.h"
#include "engine/EngineState.h"
#include "run/ResultsRecord.h"
#include "run/RunSequence.h"
#include "tavro/Analysis.h"

namespace tavro {

struct Results::Texts {
  std::string report;
  std::string plot;
};

// The one place that reads and writes the texts of a run's results.
struct ResultsTexts {
  static void Keep(Results& results, std::string report, std::string plot) {
    results.texts_ = std::make_shared<const Results::Texts>(Results::Texts{std::move(report), std::move(plot)});
  }
  static std::string Report(const Results& results) { return results.texts_ ? results.texts_->report : std::string(); }
  static std::string Plot(const Results& results) { return results.texts_ ? results.texts_->plot : std::string(); }
};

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
  ResultsTexts::Keep(results, s.report.Contents(), s.plot.Contents());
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

std::string ReportText(const Results& results) { return ResultsTexts::Report(results); }

std::string PlotText(const Results& results) { return ResultsTexts::Plot(results); }

const char* EngineVersion() { return TAVRO_VERSION; }

const MethodResult* Results::FindMethod(int32_t method) const {
  for (const MethodResult& m : methods) {
    if (m.method == method) return &m;
  }
  return nullptr;
}

}  // namespace tavro
