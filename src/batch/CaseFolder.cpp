/*
 * Runs one case in a process of its own and records its outcome as a row beside its files.
 * RunCaseFolder reads the folder's case.toml, runs the analysis, writes the report, the plot file
 * and the results files, and writes row.json last. A case file that cannot be read or parsed still
 * gets a refused row. ReadRow and FinishedRow read that row back later, and FinishedRow accepts it
 * only when the done marker and every listed file agree, so that a resumed batch can skip the
 * case.
 */
#include "batch/CaseFolder.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "casefile/CaseConvert.h"
#include "casefile/CaseFile.h"
#include "results/OutputFiles.h"
#include "tavro/Analysis.h"

namespace tavro::batch {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVersionText = "1.0";

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The row of a case file that cannot be read: its first problem, and how
// many more the log lists.
CaseRow RefusedRow(const casefile::CaseFileError& error) {
  CaseRow row;
  row.status = status::kRefused;
  const auto& problems = error.problems();
  // When the error carries no problems, the exception's own text stands in. With 3 problems the
  // message reads "first problem (and 2 more in run.log)".
  row.message = problems.empty() ? error.what() : problems.front().Line();
  if (problems.size() > 1) {
    row.message += " (and " + std::to_string(problems.size() - 1) + " more in " + kLogFile + ")";
  }
  return row;
}

// Stamps the row with the folder's own name and passes the run's status through. It turns that
// status into kOutputFailure only when row.json itself cannot be written.
int WriteRow(const fs::path& folder, CaseRow row, int runStatus) {
  row.name = folder.filename().string();
  if (!WriteFileWhole(folder / kRowFile, RowJson(row).dump(2) + "\n")) {
    std::cerr << "tavro: cannot write " << (folder / kRowFile).string() << "\n";
    return static_cast<int>(RunStatus::kOutputFailure);
  }
  return runStatus;
}

}  // namespace

void EndWithTheBatch() {
  // Asks the kernel to SIGKILL this process when its parent dies.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Covers a parent that ended before the prctl call: by then this process has been reparented, so
  // the parent id reads 1 and it exits at once.
  if (getppid() == 1) _exit(static_cast<int>(RunStatus::kInternalError));
}

bool WriteFileWhole(const fs::path& path, const std::string& text) {
  return casefile::WriteWhole(path, text);
}

int RunCaseFolder(const fs::path& given) {
  // Made absolute, so that the report, plot and CPT paths handed to the engine do not depend on
  // the working directory.
  const fs::path folder = fs::absolute(given).lexically_normal();
  const fs::path caseFile = folder / kCaseFile;
  std::error_code ignored;
  // The old row goes first, so a run that crashes or is killed leaves no row, and a stale row is
  // never taken for this run's.
  fs::remove(folder / kRowFile, ignored);
  // Problems name the case file as the summary's folder sees it.
  const std::string givenName = std::string(kCasesFolder) + "/" + folder.filename().string() + "/" + kCaseFile;
  casefile::Case read;
  try {
    const auto text = ReadText(caseFile);
    // A missing file is turned into the same error as a parse failure, so both end in one refused
    // row.
    if (!text) throw casefile::CaseFileError({casefile::Problem{givenName, 0, 0, "", "cannot be opened"}});
    read = casefile::ReadCase(*text, givenName, folder);
  } catch (const casefile::CaseFileError& error) {
    // Every problem goes to stderr for the log; the row keeps only the first and a count.
    for (const casefile::Problem& problem : error.problems()) std::cerr << problem.Line() << "\n";
    CaseRow row = RefusedRow(error);
    // The refused row lists only the files that exist, so that FinishedRow can still accept it on
    // resume.
    row.files = {kCaseFile, kLogFile};
    return WriteRow(folder, row, static_cast<int>(RunStatus::kFatalInput));
  }
  for (const casefile::Problem& note : read.notes) std::cout << "note: " << note.Line() << "\n";

  RunOptions options;
  options.versionText = kVersionText;
  options.inputFile = caseFile.string();
  options.reportFile = (folder / "case.out").string();
  options.plotFile = (folder / "case.plt").string();
  // The CPT path is set only when the case names a CPT file; it is resolved to an absolute,
  // normalized form.
  if (!read.cptSource.file.empty()) options.cptFile = fs::absolute(read.cptSource.resolved).lexically_normal().string();
  options.console = &std::cout;
  const Results results = Analyze(read.input, read.cpt, options);

  CaseRow row = RowFromResults(results);
  // A nonzero engine status still goes on to write every output; only a write failure replaces it.
  int runStatus = static_cast<int>(results.status);
  // The report and plot file, and the results files as `tavro case.toml`
  // writes them beside the case file: case.json and case.html.
  std::string failure;
  // The || short-circuits: if the report fails, the plot is not attempted, and the results files
  // are written only after both succeed.
  if (!WriteFileWhole(options.reportFile, ReportText(results)) || !WriteFileWhole(options.plotFile, PlotText(results))) {
    failure = "cannot write " + options.reportFile + " and " + options.plotFile;
  } else {
    const results::OutputOutcome outcome = results::WriteRunOutputs(results, results::OutputRequest{}, caseFile);
    // Only the first error of the results writer reaches the row and the log.
    if (!outcome.ok()) failure = outcome.errors.front();
  }
  if (!failure.empty()) {
    std::cerr << "tavro: " << failure << "\n";
    // The row is reset, so a case whose outputs failed shows no result values, only the failure.
    row = CaseRow{};
    row.status = status::kOutputFailure;
    row.message = failure;
    runStatus = static_cast<int>(RunStatus::kOutputFailure);
  } else {
    row.files = {kCaseFile, "case.out", "case.plt", "case.json", "case.html", kLogFile};
  }
  return WriteRow(folder, row, runStatus);
}

std::optional<CaseRow> ReadRow(const fs::path& folder) {
  const auto text = ReadText(folder / kRowFile);
  if (!text) return std::nullopt;
  try {
    return RowFromJson(nlohmann::json::parse(*text));
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<CaseRow> FinishedRow(const fs::path& folder, const std::string& hash) {
  const auto marker = ReadText(folder / kDoneFile);
  // The marker must be exactly the hash followed by one newline; anything else, or a missing
  // marker, makes the case run again.
  if (!marker || *marker != hash + "\n") return std::nullopt;
  auto row = ReadRow(folder);
  if (!row) return std::nullopt;
  std::error_code error;
  for (const std::string& file : row->files) {
    // The error_code form makes a file that cannot be examined count as missing instead of
    // throwing.
    if (!fs::is_regular_file(folder / file, error)) return std::nullopt;
  }
  return row;
}

}  // namespace tavro::batch
