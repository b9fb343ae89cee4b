#include "run/RunSequence.h"

#include <ostream>

#include "input/InputModel.h"
#include "input/TextFile.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/ResultsReport.h"
#include "run/ControlFile.h"
#include "run/ReportHeader.h"
#include "static/StaticAnalysis.h"
#include "tavro/Errors.h"

namespace tavro {
namespace {

// The one line of a run stopped by `error`: the prefix of its status, then
// the message.
std::string StopLine(MessageId prefix, const std::exception& error) {
  return Line().X(1).A(ComposeMessage(prefix, {error.what()})).str();
}

void Console(EngineState& s, const std::string& line) {
  if (s.env.consoleOut == nullptr) return;
  *s.env.consoleOut << line << '\n';
  s.env.consoleOut->flush();
}

// Loads an input file named in names.dat; a missing input data file is a
// fatal input error, a missing or unnamed CPT profile file an empty profile.
std::string LoadInputFile(EngineState& s, const std::string& name, const char* role, bool required) {
  if (name.empty()) {
    if (required) ThrowMessage(MessageId::kInputFileNotNamed, {role});
    return std::string();
  }
  const auto contents = LoadTextFile(ResolveFileName(s, name), name);
  if (!contents) {
    if (required) ThrowMessage(MessageId::kInputFileNotFound, {name, role});
    return std::string();
  }
  return *contents;
}

void OpenOutput(EngineState& s, OutputFile& file, const std::string& name, const char* role) {
  if (name.empty()) ThrowMessage(MessageId::kOutputFileNotNamed, {role});
  file.Open(ResolveFileName(s, name), name);
}

// Steps 1 to 13 of one call; early stops return status 1.
void RunSteps(EngineState& s) {
  // 1. Initialise.
  s.status = kStatusNormal;
  s.input.tensionReductionFactor = 1.0;
  s.input.lowUnitWeightDepth = 99999.0;
  s.control.inputFileName = "ucheck";

  // 2-5. Control file, banner, report header.
  ReadControlFile(s);
  if (s.env.consoleOut != nullptr) WriteBanner(*s.env.consoleOut, s.control);
  OpenOutput(s, s.report, s.control.reportFileName, "report file");
  WriteBanner(s.report, s.control);
  WriteFileNames(s);
  s.report.Blank();
  WriteAnalysisDateTime(s.report, s.env.clock ? s.env.clock() : LocalDateTime{});
  s.report.Flush();

  // 6. Input data file, plot file, CPT profile file, in this order.
  const std::string inputText = LoadInputFile(s, s.control.inputFileName, "input data file", true);
  OpenOutput(s, s.plot, s.control.plotFileName, "plot file");
  const std::string cptText = LoadInputFile(s, s.control.cptFileName, "CPT profile file", false);

  // 7. Read the input, set the unit labels, read the CPT profile.
  ReadInputDataFile(s, TextLines(inputText, s.control.inputFileName));
  SetUnitLabels(s);
  ReadCptProfile(s, TextLines(cptText, s.control.cptFileName));

  // 8. Depth checks.
  if (!CheckSoilDepth(s)) {
    s.status = kStatusStoppedByCheck;
    return;
  }
  // 9. Console note.
  Console(s, "");
  Console(s, "");
  Console(s, Line().X(9).A(ComposeMessage(MessageId::kComputationProceeding)).str());
  // 10-12. Input information, result heading, static analysis (which ends
  // with the load-settlement analysis).
  WriteInputInformation(s);
  WriteResultHeading(s);
  RunStaticAnalysis(s);
}

}  // namespace

int32_t RunAnalysis(EngineState& s) noexcept {
  try {
    try {
      RunSteps(s);
      // 13. Close the report and the plot file.
      s.report.Close();
      s.plot.Close();
      return s.status;
    } catch (const FatalInputError& error) {
      const std::string line = StopLine(MessageId::kFatalInputLine, error);
      Console(s, line);
      if (s.report.IsOpen()) s.report.Write(line);
      s.report.Abandon();
      s.plot.CloseEmpty();
      return kStatusFatalInput;
    } catch (const OutputError& error) {
      Console(s, StopLine(MessageId::kOutputErrorLine, error));
      s.report.Abandon();
      s.plot.Abandon();
      return kStatusOutputFailure;
    } catch (const std::exception& error) {
      const std::string line = StopLine(MessageId::kInternalErrorLine, error);
      Console(s, line);
      if (s.report.IsOpen()) s.report.Write(line);
      s.report.Abandon();
      s.plot.CloseEmpty();
      return kStatusInternalError;
    }
  } catch (...) {
    s.report.Abandon();
    s.plot.Abandon();
    return kStatusInternalError;
  }
}

}  // namespace tavro
