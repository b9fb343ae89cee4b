#include "run/RunSequence.h"

#include <ostream>

#include "engine/EngineState.h"
#include "engine/Errors.h"
#include "input/InputModel.h"
#include "input/InputNotes.h"
#include "input/TextFile.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/MethodNames.h"
#include "output/PlotFile.h"
#include "output/ReportFile.h"
#include "output/ReportHeader.h"
#include "output/RunLog.h"
#include "run/ControlFile.h"
#include "static/StaticAnalysis.h"
#include "tavro/Analysis.h"

namespace tavro {
namespace {

// The one line of a run stopped by `error`: the prefix of its status, then
// the message.
std::string StopLine(MessageId prefix, const std::exception& error) {
  return Line().X(1).A(ComposeMessage(prefix, {error.what()})).str();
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

// Step 1.
void Initialise(EngineState& s) {
  s.status = kStatusNormal;
  s.input.tensionReductionFactor = 1.0;
  s.input.lowUnitWeightDepth = 99999.0;
  s.messages.clear();
  s.record = RunRecord{};
}

void WriteConsoleBanner(EngineState& s) {
  if (s.env.consoleOut != nullptr) WriteBanner(*s.env.consoleOut, s.control);
}

// Steps 4 and 5: the head of the report (flushed, so that a full disk is
// found before any input is read).
void WriteReportHead(EngineState& s) {
  RunRecord& r = s.record;
  r.control = s.control;
  r.inputPath = ResolveFileName(s, s.control.inputFileName).string();
  r.reportPath = ResolveFileName(s, s.control.reportFileName).string();
  r.plotPath = ResolveFileName(s, s.control.plotFileName).string();
  s.startedAt = s.env.clock ? s.env.clock() : LocalDateTime{};
  r.when = s.startedAt;
  WriteReportHead(r, s.report);
  s.report.Flush();
}

// The notes on an accepted input, on the console and in the results.
void WriteInputNotes(EngineState& s) {
  for (const InputNote& note : InputNotesOf(s.model, s.cpt)) {
    const std::string text = ComposeMessage(note.id, note.values);
    WriteConsoleLine(s, Line().X(1).A(text).str());
    RecordMessage(s, note.id, text, note.severity, 0, note.depth, note.soilRow);
  }
}

// Steps 8 to 12 on the input that has been read: notes on the input, depth
// checks, console note, input information, result heading and the static
// analysis (which ends with the load-settlement analysis).
void AnalyseInput(EngineState& s) {
  WriteInputNotes(s);
  SetModulusLabel(s);
  s.record.input = s.input;
  s.record.units = s.units;
  if (!CheckSoilDepth(s)) {
    s.status = kStatusStoppedByCheck;
    return;
  }
  WriteConsoleLine(s, "");
  WriteConsoleLine(s, "");
  const std::string proceeding = ComposeMessage(MessageId::kComputationProceeding);
  WriteConsoleLine(s, Line().X(9).A(proceeding).str());
  RecordMessage(s, MessageId::kComputationProceeding, proceeding, Severity::kNote);
  s.record.sections.emplace_back(ReportSection::Kind::kInputInformation);
  s.record.sections.emplace_back(ReportSection::Kind::kResultHeading);
  RunStaticAnalysis(s);
}

// Steps 3 to 12 with the files named in s.control.
void RunFileSteps(EngineState& s) {
  WriteConsoleBanner(s);
  OpenOutput(s, s.report, s.control.reportFileName, "report file");
  WriteReportHead(s);

  // 6. Input data file, plot file, CPT profile file, in this order.
  const std::string inputText = LoadInputFile(s, s.control.inputFileName, "input data file", true);
  OpenOutput(s, s.plot, s.control.plotFileName, "plot file");
  const std::string cptText = LoadInputFile(s, s.control.cptFileName, "CPT profile file", false);

  // 7. Read the input, set the unit labels, read the CPT profile.
  ReadInputDataFile(s, TextLines(inputText, s.control.inputFileName));
  SetUnitLabels(s);
  ReadCptProfile(s, TextLines(cptText, s.control.cptFileName));
  AnalyseInput(s);
}

// Steps 3 to 12 on an input model, the report and plot file already open.
void RunModelSteps(EngineState& s, const AnalysisInput& input, const CptProfile& cpt) {
  WriteConsoleBanner(s);
  WriteReportHead(s);
  ValidateInput(input, s.control.inputFileName);
  s.model = input;
  s.input = WorkingInputOf(input);
  SetUnitLabels(s);
  ValidateCptProfile(cpt, s.control.cptFileName);
  s.cpt = cpt;
  AnalyseInput(s);
}

void SummaryLine(EngineState& s, MessageId id, const MessageValues& values, int indent = 1) {
  const std::string text = ComposeMessage(id, values);
  WriteConsoleLine(s, Line().X(indent).A(text).str());
  RecordMessage(s, id, text, Severity::kNote);
}

// The end of a completed run on the console: the files written and the
// ultimate capacity at the pile tip by each computed method.
void WriteRunSummary(EngineState& s, bool filesWritten) {
  WriteConsoleLine(s, "");
  if (filesWritten) {
    SummaryLine(s, MessageId::kRunSummaryFile, {"Report", ResolveFileName(s, s.control.reportFileName).string()});
    SummaryLine(s, MessageId::kRunSummaryFile, {"Plot file", ResolveFileName(s, s.control.plotFileName).string()});
  }
  const bool english = s.input.unitSystem == kEnglishUnits;
  const int tip = s.seg.nodeCount;
  SummaryLine(s, MessageId::kRunSummaryCapacityHeading,
              {TrimmedField(FormatF((tip - 1) * s.input.lengthIncrement, 12, 2)), english ? "ft" : "m"});
  for (int flag = 1; flag <= kMethodCount; ++flag) {
    if (!MethodIsComputed(s, flag)) continue;
    std::string name = MethodName(flag);
    name.resize(16, ' ');
    SummaryLine(s, MessageId::kRunSummaryCapacity,
                {name, FormatF(s.capacity.totalCapacity(MethodOfSelectionFlag(flag), tip), 10, 1),
                 english ? "kip" : "kN"},
                3);
  }
}

// Writes the report after its head and the plot file from the run's record,
// then closes them (step 13). A run stopped by a failure ends its report
// with `stopLine` and leaves the plot file empty.
int32_t WriteAndClose(EngineState& s, int32_t status, const std::string& stopLine, bool filesWritten) {
  s.record.status = status;
  s.record.stopLine = stopLine;
  try {
    if (s.report.IsOpen()) {
      WriteReportBody(s.record, s.report);
      if (!stopLine.empty()) s.report.Write(stopLine);
    }
    if (status == kStatusNormal && s.plot.IsOpen()) WritePlotFile(s.record, s.plot);
    if (stopLine.empty()) {
      s.report.Close();
      s.plot.Close();
      if (status == kStatusNormal) WriteRunSummary(s, filesWritten);
    } else {
      s.report.Abandon();
      s.plot.CloseEmpty();
    }
    return status;
  } catch (const OutputError& error) {
    WriteConsoleLine(s, StopLine(MessageId::kOutputErrorLine, error));
    RecordMessage(s, error.messageId(), error.what(), Severity::kError);
    s.report.Abandon();
    s.plot.Abandon();
    return kStatusOutputFailure;
  } catch (const std::exception& error) {
    // A value of the record that the report cannot show (not a number).
    const std::string line = StopLine(MessageId::kInternalErrorLine, error);
    WriteConsoleLine(s, line);
    const auto* internal = dynamic_cast<const InternalError*>(&error);
    RecordMessage(s, internal != nullptr ? internal->messageId() : std::string("InternalErrorLine"), error.what(),
                  Severity::kError);
    if (s.report.IsOpen()) s.report.Write(line);
    s.report.Abandon();
    s.plot.CloseEmpty();
    s.record.status = kStatusInternalError;
    s.record.stopLine = line;
    return kStatusInternalError;
  }
}

// Runs `steps`, turning every failure into its status, its one line and
// its message, then writes the report and the plot file.
template <typename Steps>
int32_t RunGuarded(EngineState& s, bool filesWritten, Steps steps) noexcept {
  try {
    int32_t status = kStatusNormal;
    std::string stopLine;
    try {
      steps();
      status = s.status;
    } catch (const FatalInputError& error) {
      stopLine = StopLine(MessageId::kFatalInputLine, error);
      WriteConsoleLine(s, stopLine);
      RecordMessage(s, error.messageId(), error.what(), Severity::kError);
      status = kStatusFatalInput;
    } catch (const OutputError& error) {
      WriteConsoleLine(s, StopLine(MessageId::kOutputErrorLine, error));
      RecordMessage(s, error.messageId(), error.what(), Severity::kError);
      s.report.Abandon();
      s.plot.Abandon();
      s.record.status = kStatusOutputFailure;
      return kStatusOutputFailure;
    } catch (const std::exception& error) {
      stopLine = StopLine(MessageId::kInternalErrorLine, error);
      WriteConsoleLine(s, stopLine);
      const auto* internal = dynamic_cast<const InternalError*>(&error);
      RecordMessage(s, internal != nullptr ? internal->messageId() : std::string("InternalErrorLine"), error.what(),
                    Severity::kError);
      status = kStatusInternalError;
    }
    return WriteAndClose(s, status, stopLine, filesWritten);
  } catch (...) {
    s.report.Abandon();
    s.plot.Abandon();
    return kStatusInternalError;
  }
}

}  // namespace

int32_t RunAnalysis(EngineState& s) noexcept {
  return RunGuarded(s, true, [&s] {
    Initialise(s);
    s.control.inputFileName = "ucheck";
    // 2. The control file names the files of the run.
    ReadControlFile(s);
    RunFileSteps(s);
  });
}

int32_t RunAnalysisOfFiles(EngineState& s) noexcept {
  return RunGuarded(s, true, [&s] {
    Initialise(s);
    RunFileSteps(s);
  });
}

int32_t RunAnalysisOfModel(EngineState& s, const AnalysisInput& input, const CptProfile& cpt) noexcept {
  return RunGuarded(s, false, [&] {
    Initialise(s);
    RunModelSteps(s, input, cpt);
  });
}

}  // namespace tavro
