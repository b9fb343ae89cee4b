/*
 * Converts a data file to a case file, or a case file to a data file, choosing the direction from
 * the two extensions and returning a process exit code. From data, the input is parsed, formatted
 * as a case, then read back and compared, and nothing is written unless the same analysis returns.
 * From a case, notes report what the data file cannot hold, and the data file and any CPT profile
 * are written. Every write goes through WriteWhole. Progress goes to messages, while problems and
 * notes go to errors.
 */
#include "casefile/CaseConvert.h"

#include <charconv>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "casefile/CaseFile.h"
#include "tavro/Analysis.h"

namespace tavro::casefile {
namespace {

// Exit codes: 0 written, 3 input or result refused, 4 output not writable, 5 round trip differs,
// 64 wrong use.
constexpr int kDone = 0;
constexpr int kRefused = 3;
constexpr int kCannotWrite = 4;
constexpr int kNotSame = 5;
constexpr int kUsage = 64;

// Binary mode passes the bytes to the parsers unchanged; the function fails only when the file
// cannot be opened.
bool ReadText(const std::filesystem::path& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return true;
}

bool HasExtension(const std::filesystem::path& path, const char* extension) {
  std::string found = path.extension().string();
  // Lower-cased first, so "CASE.TOML" counts as a case file; the extension compared includes its
  // dot.
  for (char& c : found) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return found == extension;
}

void PrintProblems(const CaseFileError& error, std::ostream& errors) {
  for (const Problem& problem : error.problems()) errors << problem.Line() << "\n";
  errors << error.problems().size() << (error.problems().size() == 1 ? " problem" : " problems")
         << "; nothing written\n";
}

int DataToCase(const ConvertRequest& request, std::ostream& messages, std::ostream& errors) {
  std::string text;
  if (!ReadText(request.input, text)) {
    errors << request.input.string() << ": cannot be read\n";
    return kRefused;
  }
  AnalysisInput input;
  try {
    input = ReadInputData(text, request.input.string());
  } catch (const InputError& error) {
    errors << error.what() << "\n";
    return kRefused;
  }
  std::string cptName;
  if (!request.cpt.empty()) {
    const std::filesystem::path outDirectory = std::filesystem::absolute(request.output).parent_path();
    // Written relative to the output's folder, with forward slashes on every platform: output
    // /w/a/case.toml and cpt /w/cpt/p.gef give "../cpt/p.gef".
    cptName = std::filesystem::absolute(request.cpt).lexically_relative(outDirectory).generic_string();
  }
  std::string caseText;
  try {
    caseText = FormatCase(input, cptName);
  } catch (const CaseFileError& error) {
    for (const Problem& problem : error.problems()) {
      errors << request.input.string() << ": " << problem.key << ": " << problem.text << "\n";
    }
    errors << "the case file cannot hold this analysis; nothing written\n";
    return kRefused;
  }
  // The case file must give back the very analysis it was written from.
  try {
    // Read back as if it were the output file, so relative names such as the CPT path resolve
    // against the output's folder.
    Case back = ReadCase(caseText, request.output.string(), std::filesystem::absolute(request.output).parent_path());
    // A text line in a Windows code page is held as Latin-1 characters; the
    // case file gives them back in UTF-8.
    for (std::string AnalysisInput::*line : {&AnalysisInput::title, &AnalysisInput::designer, &AnalysisInput::jobNumber}) {
      if (back.input.*line != input.*line) {
        messages << "note: " << request.input.string() << ": the line \"" << back.input.*line
                 << "\" is not UTF-8 text; the case file holds its characters as Latin-1, and a data file written "
                    "from it holds them in UTF-8\n";
        // Copied back after the note, so this difference alone does not fail the comparison below.
        back.input.*line = input.*line;
      }
    }
    // Compared through their data-file text, so only differences the data file can express refuse
    // the write.
    if (FormatInputData(back.input) != FormatInputData(input)) {
      errors << request.output.string() << ": the case file written would not give back the same analysis; "
             << "nothing written\n";
      return kNotSame;
    }
  } catch (const CaseFileError& error) {
    errors << "the case file written from " << request.input.string() << " would be refused:\n";
    PrintProblems(error, errors);
    return kRefused;
  }
  if (!WriteWhole(request.output, caseText)) {
    errors << request.output.string() << ": cannot be written\n";
    return kCannotWrite;
  }
  messages << "wrote " << request.output.string() << "\n";
  return kDone;
}

int CaseToData(const ConvertRequest& request, std::ostream& messages, std::ostream& errors) {
  Case read;
  try {
    read = ReadCaseFile(request.input);
  } catch (const CaseFileError& error) {
    PrintProblems(error, errors);
    return kRefused;
  }
  // These notes and the ones below go to errors but never stop the conversion.
  for (const Problem& note : read.notes) errors << "note: " << note.Line() << "\n";
  // What a case holds beyond the data file's records.
  const AnalysisInput& in = read.input;
  const std::string from = "note: " + request.input.string() + ": ";
  const char* length = in.unitSystem == kSi ? " m" : " ft";
  if (in.waterTable) {
    char depth[32];
    // to_chars writes the shortest text that reads back as the same double, such as 2.5 rather
    // than 2.500000.
    const auto written = std::to_chars(depth, depth + sizeof depth, *in.waterTable);
    errors << from << "analysis.water_table: the data file holds the soil rows split at " << std::string(depth, written.ptr)
           << length << ", with effective unit weights below; it has no place for the water table itself\n";
  }
  if (!in.section.empty()) {
    errors << from << "pile.section: the data file holds the perimeter and areas of " << in.section
           << "; it has no place for the section's name\n";
  }
  if (in.design) errors << from << "design: the data file has no place for the design check; it is left out\n";
  const std::string data = FormatInputData(read.input);
  std::filesystem::path cptPath;
  if (!read.cpt.points.empty()) {
    cptPath = request.output;
    // Written beside the output with .cpt as its extension: out/pile.dat gives out/pile.cpt.
    cptPath.replace_extension(".cpt");
  }
  if (!WriteWhole(request.output, data) ||
      (!cptPath.empty() && !WriteWhole(cptPath, FormatCptProfile(read.cpt)))) {
    std::error_code ignored;
    // If either write fails the output path is removed, so a data file does not remain without its
    // profile.
    std::filesystem::remove(request.output, ignored);
    errors << request.output.string() << ": cannot be written\n";
    return kCannotWrite;
  }
  messages << "wrote " << request.output.string() << "\n";
  if (!cptPath.empty()) {
    messages << "wrote " << cptPath.string() << " (the CPT profile; run with --cpt " << cptPath.string() << ")\n";
  }
  return kDone;
}

}  // namespace

bool IsCaseFile(const std::filesystem::path& path) { return HasExtension(path, ".toml"); }

bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path partial = path;
  // The whole text is written to path plus ".partial" first, and path itself is replaced only by
  // the rename once the write and close succeeded.
  partial += ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << text;
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  // If the rename fails, the partial file is removed.
  if (error) std::filesystem::remove(partial, error);
  return !error;
}

int Convert(const ConvertRequest& request, std::ostream& messages, std::ostream& errors) {
  const bool fromData = HasExtension(request.input, ".dat");
  const bool fromCase = HasExtension(request.input, ".toml");
  // A .dat input needs a .toml output and a .toml input a .dat output; any other pair is a usage
  // error.
  if (fromData && HasExtension(request.output, ".toml")) return DataToCase(request, messages, errors);
  if (fromCase && HasExtension(request.output, ".dat")) {
    // --cpt applies only from data to case, because a case file names its own profile.
    if (!request.cpt.empty()) {
      errors << "tavro convert: --cpt adds a profile to a case file; a case file names its own in [cpt]\n";
      return kUsage;
    }
    return CaseToData(request, messages, errors);
  }
  errors << "tavro convert: converts INPUT.dat to CASE.toml or CASE.toml to INPUT.dat; the extensions of "
         << request.input.string() << " and " << request.output.string() << " name no direction\n";
  return kUsage;
}

}  // namespace tavro::casefile
