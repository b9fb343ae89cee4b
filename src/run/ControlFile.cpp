#include "run/ControlFile.h"

#include <istream>
#include <ostream>

#include "engine/EngineState.h"
#include "input/FreeFormReader.h"
#include "input/TextFile.h"
#include "output/Messages.h"

namespace tavro {
namespace {

constexpr const char* kControlFileName = "names.dat";

// The first `width` characters of a line, blank padded to `width`.
std::string FixedField(const std::string& line, size_t width) {
  // A line shorter than `width` comes back whole from substr, and resize then pads it, so "V1"
  // with width 12 becomes "V1" followed by ten blanks.
  std::string field = line.substr(0, width);
  field.resize(width, ' ');
  return field;
}

std::string TrimTrailingBlanks(std::string text) {
  const size_t end = text.find_last_not_of(' ');
  // An empty or all-blank text has no non-blank character, so find gives npos and everything is
  // erased; "ab  " gives end 1 and keeps "ab".
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// A file name as held: the first 255 characters, trailing blanks dropped.
std::string FileNameField(const std::string& line) { return TrimTrailingBlanks(line.substr(0, 255)); }

}  // namespace

std::filesystem::path WorkingDirectory(const EngineState& s) {
  if (!s.env.workingDirectory.empty()) return s.env.workingDirectory;
  return std::filesystem::current_path();
}

std::filesystem::path ResolveFileName(const EngineState& s, const std::string& name) {
  const std::filesystem::path path(name);
  // lexically_normal folds "." and ".." purely on the text, without touching the filesystem.
  if (path.is_absolute()) return path.lexically_normal();
  return (WorkingDirectory(s) / path).lexically_normal();
}

void ReadControlFile(EngineState& s) {
  ControlFile& control = s.control;
  control.inputFileName = "ucheck";
  const std::filesystem::path path = WorkingDirectory(s) / kControlFileName;
  const auto contents = LoadTextFile(path, kControlFileName);
  if (!contents) {
    ThrowMessage(MessageId::kControlFileMissing, {WorkingDirectory(s).string()});
  }
  const TextLines lines(*contents, kControlFileName);
  static const char* const kFirstLines[] = {"version text", "first identification line",
                                            "second identification line", "identification number"};
  for (int k = 0; k < 4; ++k) {
    if (k >= lines.Count()) {
      ThrowMessage(MessageId::kControlFileEndsEarly, {std::to_string(k + 1), kFirstLines[k]});
    }
  }
  control.versionText = FixedField(lines[0], 12);
  control.identification1 = lines[1].substr(0, 256);
  control.identification2 = lines[2].substr(0, 256);

  // Line 4: one free-form integer.
  if (lines[3].find_first_not_of(" \t") == std::string::npos) {
    ThrowMessage(MessageId::kControlFileNoIdentificationNumber);
  }
  const TextLines numberLine(lines[3], kControlFileName);
  FreeFormReader reader(numberLine);
  reader.BeginRecord("line 4");
  reader.Integer(control.identificationNumber, "the identification number");
  reader.EndRecord();

  std::string* const names[] = {&control.inputFileName, &control.reportFileName, &control.plotFileName,
                                &control.cptFileName};
  for (int k = 0; k < 4; ++k) {
    // The prompt asks again for the input, report and plot names, overwriting any read here; the
    // CPT name is left as it was.
    if (4 + k >= lines.Count()) {
      PromptForFileNames(s);
      return;
    }
    *names[k] = FileNameField(lines[4 + k]);
  }
}

void PromptForFileNames(EngineState& s) {
  struct Question {
    MessageId prompt;
    std::string* answer;
  };
  const Question questions[] = {
      {MessageId::kAskInputFileName, &s.control.inputFileName},
      {MessageId::kAskReportFileName, &s.control.reportFileName},
      {MessageId::kAskPlotFileName, &s.control.plotFileName},
  };
  std::ostream& out = *s.env.consoleOut;
  for (const Question& question : questions) {
    // Flushing before reading makes the question appear before the program waits for an answer.
    out << "\n\n       " << ComposeMessage(question.prompt) << "\n ENTER >\n";
    out.flush();
    std::string answer;
    // A missing console input stream, or end of input, ends the run with kControlFileNoFileNames.
    if (s.env.consoleIn == nullptr || !std::getline(*s.env.consoleIn, answer)) {
      ThrowMessage(MessageId::kControlFileNoFileNames);
    }
    // Drops the carriage return of a CRLF line ending; the name is then cut to 255 characters with
    // trailing blanks dropped.
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    *question.answer = FileNameField(answer);
  }
}

}  // namespace tavro
