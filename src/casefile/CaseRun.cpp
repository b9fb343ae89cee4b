/*
 * Runs a case file end to end. ReadCaseFile either returns the case or throws CaseFileError
 * holding every problem; the problems are printed with a count, and the run ends before any file
 * is written. A CPT profile may come from the case's [cpt] table or from options.cptFile, not
 * both. A command-line profile is loaded here, while the case's own profile is only passed on as
 * an absolute path. Analyze then runs on the input model, and the report and plot file are written
 * from its results.
 */
#include "casefile/CaseRun.h"

#include <filesystem>
#include <ostream>
#include <utility>

#include "casefile/CaseConvert.h"
#include "casefile/CaseFile.h"

namespace tavro::casefile {
namespace {

// The run's own failure statuses, apart from the statuses an analysis returns.
constexpr int kFatalInput = 3;
constexpr int kCannotWrite = 4;
constexpr int kUsage = 64;

}  // namespace

int RunCase(RunOptions options, const std::string& givenName, std::ostream& errors, Results* results) {
  Case read;
  try {
    read = ReadCaseFile(givenName);
  } catch (const CaseFileError& error) {
    for (const Problem& problem : error.problems()) errors << problem.Line() << "\n";
    errors << error.problems().size() << (error.problems().size() == 1 ? " problem" : " problems")
           << "; nothing written\n";
    return kFatalInput;
  }
  for (const Problem& note : read.notes) errors << "note: " << note.Line() << "\n";

  // A [cpt] table counts as naming a profile when it gives either a file or a depth.
  const bool caseNamesProfile = !read.cptSource.file.empty() || !read.cptSource.depth.empty();
  if (caseNamesProfile && !options.cptFile.empty()) {
    errors << "tavro: " << givenName << " names its CPT profile in [cpt]; give no --cpt\n";
    return kUsage;
  }
  if (!options.cptFile.empty()) {
    // A profile named on the command line, read as [cpt] file would read it.
    CptSource source;
    source.file = options.cptFile;
    source.resolved = options.cptFile;
    source.key = "--cpt";
    std::vector<Problem> problems;
    std::vector<Problem> notes;
    read.cpt = LoadCptProfile(source, givenName, read.input.unitSystem, problems, &notes);
    for (const Problem& note : notes) errors << "note: " << note.Line() << "\n";
    if (!problems.empty()) {
      for (const Problem& problem : problems) errors << problem.Line() << "\n";
      return kFatalInput;
    }
  } else if (!read.cptSource.file.empty()) {
    // Made absolute and lexically normal, e.g. with working directory /work, "data/../p.csv"
    // becomes "/work/p.csv".
    options.cptFile = std::filesystem::absolute(read.cptSource.resolved).lexically_normal().string();
  }

  Results analysed = Analyze(read.input, read.cpt, options);
  // Taken before `analysed` may be moved into `results`.
  const int status = static_cast<int>(analysed.status);
  if (results != nullptr) *results = std::move(analysed);
  // Refers to the caller's copy when one was given, since `analysed` has then been moved from.
  const Results& r = results != nullptr ? *results : analysed;
  // With ||, the plot file is not written when the report cannot be; the message names both files
  // either way.
  if (!WriteWhole(options.reportFile, ReportText(r)) || !WriteWhole(options.plotFile, PlotText(r))) {
    errors << "tavro: cannot write " << options.reportFile << " and " << options.plotFile << "\n";
    return kCannotWrite;
  }
  // The files written, as a run of a data file names them on the console.
  if (options.console != nullptr) {
    *options.console << " Report: " << options.reportFile << "\n Plot file: " << options.plotFile << "\n";
  }
  // The engine's status is returned even when it is not zero.
  return status;
}

}  // namespace tavro::casefile
