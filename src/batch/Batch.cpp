/*
 * Runs the cases of a manifest, each as its own worker process, and writes a summary of their
 * rows. RunBatch reads the manifest and picks the cases of the shard. It then resolves every case
 * and writes its case file into the case's folder before any job starts, and hands the jobs to
 * RunJobs. Each finished job's row is read back from its folder, or is built from the way its
 * process ended. A done marker holding the case's hash is written only after a row has been read,
 * and the exit code separates a refused manifest, a write failure, an interruption, failed cases
 * and full completion.
 */
#include "batch/Batch.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ostream>

#include "batch/CaseFolder.h"
#include "batch/Manifest.h"
#include "batch/Progress.h"
#include "batch/ResolvedCase.h"
#include "batch/Runner.h"
#include "batch/Summary.h"

namespace tavro::batch {
namespace {

namespace fs = std::filesystem;

// The statuses a case's own process reports in its row (its run ended).
bool RanToAnEnd(int code) { return code == 0 || code == 1 || code == 3 || code == 4 || code == 5; }

std::string SignalText(int signal) {
  // The signal's name is added only when strsignal returns one, for example "ended by signal 11
  // (...)".
  const char* name = strsignal(signal);
  return "ended by signal " + std::to_string(signal) + (name ? " (" + std::string(name) + ")" : "");
}

// The row of a case whose process ended without its own row.
CaseRow EndedRow(const JobEnd& end, double timeLimit) {
  // This row is built for a job that timed out, was signalled or interrupted, or exited without a
  // usable row of its own.
  CaseRow row;
  switch (end.ending) {
    case Ending::kTimedOut:
      row.status = status::kTimedOut;
      row.message = "stopped at the time limit of " + manifest::NumberText(timeLimit) + " s";
      break;
    case Ending::kSignaled:
      row.status = status::kCrashed;
      row.message = SignalText(end.signal) + "; see " + kLogFile;
      break;
    case Ending::kInterrupted:
      row.status = status::kNotRun;
      row.message = "the batch was stopped while it ran";
      break;
    case Ending::kExited:
      row.status = status::kCrashed;
      row.message = "exited with status " + std::to_string(end.code) + " and no result; see " + kLogFile;
      break;
  }
  return row;
}

bool WriteSummaries(const fs::path& out, const Summary& summary, std::ostream& errors,
                    std::vector<fs::path>& written) {
  const std::string stem = SummaryStem(summary.shard);
  std::vector<std::pair<fs::path, std::string>> files = {{out / (stem + ".csv"), SummaryCsv(summary)},
                                                         {out / (stem + ".json"), SummaryJsonText(summary)}};
  // The HTML page is written only for a whole batch, not for a shard. Writing stops at the first
  // failure, and `written` lists only the files that were written.
  if (!summary.shard) files.emplace_back(out / (stem + ".html"), SummaryPage(summary));
  for (const auto& [path, text] : files) {
    if (!WriteFileWhole(path, text)) {
      errors << "tavro: cannot write " << path.string() << "\n";
      return false;
    }
    written.push_back(path);
  }
  return true;
}

std::string CountsText(const std::vector<CaseRow>& rows) {
  // Uses "1 case: " for a single row and "N cases: " otherwise, followed by each status word with
  // its count, separated by commas.
  std::string text = std::to_string(rows.size()) + (rows.size() == 1 ? " case: " : " cases: ");
  bool first = true;
  for (const auto& [word, count] : StatusCounts(rows)) {
    text += (first ? "" : ", ") + std::to_string(count) + " " + word;
    first = false;
  }
  return text;
}

std::string ShellWord(const std::string& word) {
  // A word with none of these characters is left as it is. Any other word is single-quoted, and
  // each ' inside becomes '\'' (close the quote, an escaped quote, reopen), so it's gives
  // 'it'\''s'.
  if (word.find_first_of(" '\"$\\`!*?&;|<>()") == std::string::npos) return word;
  std::string out = "'";
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

int AvailableProcessors() {
  cpu_set_t set;
  // Counts only the CPUs this process may run on, at least 1, and falls back to 1 when the
  // affinity cannot be read.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return 1;
}

fs::path DefaultOutFolder(const fs::path& manifest) {
  fs::path out = manifest;
  // For example, runs/sweep.toml gives the folder runs/sweep-batch.
  out.replace_extension();
  return out.string() + "-batch";
}

std::string SummaryStem(const std::optional<Shard>& shard) {
  if (!shard) return "summary";
  // Shard 2 of 4 gives "shard-2-of-4", so the files of different shards of one batch do not
  // overwrite each other.
  return "shard-" + std::to_string(shard->index) + "-of-" + std::to_string(shard->count);
}

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& errors) {
  const auto started = std::chrono::steady_clock::now();
  Manifest manifest;
  try {
    manifest = ReadManifest(options.manifest);
  } catch (const casefile::CaseFileError& error) {
    // Every manifest problem is printed, and the batch stops before any folder is created.
    for (const casefile::Problem& problem : error.problems()) errors << problem.Line() << "\n";
    errors << error.problems().size() << (error.problems().size() == 1 ? " problem" : " problems")
           << " in the manifest; no case run\n";
    return kBatchRefused;
  }
  const fs::path outFolder = options.out.empty() ? DefaultOutFolder(options.manifest) : options.out;
  // A time limit given on the command line overrides the manifest's, and the manifest's overrides
  // the default.
  const double timeLimit = options.timeLimit.value_or(manifest.timeLimit.value_or(kDefaultTimeLimit));

  std::vector<size_t> selected;
  if (options.shard) {
    std::vector<std::string> names;
    for (const BatchCase& c : manifest.cases) names.push_back(c.name);
    // AssignShards gives each case name a shard number; the cases whose number equals this shard's
    // index are kept, in manifest order.
    const std::vector<int> shards = AssignShards(names, options.shard->count);
    for (size_t i = 0; i < shards.size(); ++i) {
      if (shards[i] == options.shard->index) selected.push_back(i);
    }
  } else {
    for (size_t i = 0; i < manifest.cases.size(); ++i) selected.push_back(i);
  }

  std::error_code error;
  fs::create_directories(outFolder / kCasesFolder, error);
  if (error) {
    errors << "tavro: cannot create " << (outFolder / kCasesFolder).string() << ": " << error.message() << "\n";
    return kBatchCannotWrite;
  }

  // Every case's folder and case file first; then the runs.
  CaseResolver resolver(manifest.file.filename().string());
  std::vector<std::optional<CaseRow>> rows(selected.size());
  std::vector<std::string> hashes(selected.size());
  std::vector<Job> jobs;
  std::vector<size_t> jobCase;  // the position in `selected` of each job
  size_t kept = 0;
  for (size_t s = 0; s < selected.size(); ++s) {
    const BatchCase& c = manifest.cases[selected[s]];
    const fs::path folder = outFolder / kCasesFolder / c.name;
    const ResolvedCase resolved = resolver.Resolve(c);
    // A refused case gets a row with an empty hash, which is how the progress loop below picks out
    // early refusals.
    if (!resolved.problem.empty()) {
      CaseRow row;
      row.status = status::kRefused;
      row.message = resolved.problem;
      rows[s] = row;
      continue;
    }
    hashes[s] = resolved.hash;
    if (options.resume) {
      // With resume, a case whose folder already holds a finished row for this same hash keeps
      // that row and gets no job.
      if (auto row = FinishedRow(folder, resolved.hash)) {
        rows[s] = std::move(row);
        ++kept;
        continue;
      }
    }
    fs::create_directories(folder, error);
    // The old done marker and row are removed before the new run, so a stale row cannot be taken
    // for this run's result.
    fs::remove(folder / kDoneFile, error);
    fs::remove(folder / kRowFile, error);
    if (!WriteFileWhole(folder / kCaseFile, resolved.text)) {
      errors << "tavro: cannot write " << (folder / kCaseFile).string() << "\n";
      return kBatchCannotWrite;
    }
    Job job;
    job.argv = options.worker;
    job.argv.push_back(folder.string());
    job.log = folder / kLogFile;
    jobs.push_back(std::move(job));
    jobCase.push_back(s);
  }
  // The cases refused during resolution are those that are neither jobs nor kept: selected minus
  // jobs minus kept.
  const size_t refusedEarly = selected.size() - jobs.size() - kept;

  const int workers = options.workers > 0 ? options.workers : AvailableProcessors();
  out << manifest.cases.size() << (manifest.cases.size() == 1 ? " case" : " cases") << " in "
      << options.manifest.string();
  if (options.shard) {
    out << ", " << selected.size() << " in shard " << options.shard->index << " of " << options.shard->count;
  }
  // The worker count shown is capped by the number of jobs and is at least 1: 8 workers with 3
  // jobs show 3, and no jobs show 1.
  const size_t shownWorkers = std::min<size_t>(static_cast<size_t>(workers), std::max<size_t>(jobs.size(), 1));
  out << "; " << jobs.size() << " to run on " << shownWorkers << (shownWorkers == 1 ? " worker" : " workers")
      << " into " << outFolder.string() << "\n";
  // The progress total counts the jobs plus the early refusals, and the kept cases are passed to
  // it separately.
  Progress progress(out, options.terminal, jobs.size() + refusedEarly, kept);
  for (size_t s = 0; s < selected.size(); ++s) {
    // Early refusals are reported at once with 0 seconds; kept cases have a hash and are not
    // reported here.
    if (rows[s] && hashes[s].empty()) progress.CaseDone(manifest.cases[selected[s]].name, rows[s]->status, rows[s]->message, 0);
  }

  RunnerOptions runner;
  runner.workers = workers;
  runner.timeLimit = timeLimit;
  RunnerEvents events;
  events.tick = [&] { progress.Tick(); };
  // RunJobs numbers its jobs, and jobCase maps each job number back to its position in `selected`.
  events.finished = [&](size_t job, const JobEnd& end) {
    const size_t s = jobCase[job];
    const fs::path folder = outFolder / kCasesFolder / manifest.cases[selected[s]].name;
    std::optional<CaseRow> row;
    // A row is read only from a process that exited with one of its own statuses. If ReadRow finds
    // no row, the row comes from EndedRow instead.
    if (end.ending == Ending::kExited && RanToAnEnd(end.code)) row = ReadRow(folder);
    if (row) {
      // The marker last: the case is finished, and its inputs are these.
      WriteFileWhole(folder / kDoneFile, hashes[s] + "\n");
    } else {
      row = EndedRow(end, timeLimit);
    }
    rows[s] = row;
    // Cases stopped by an interruption are left out of the progress output and appear only in the
    // summary.
    if (row->status != status::kNotRun) progress.CaseDone(manifest.cases[selected[s]].name, row->status, row->message, end.seconds);
  };
  // RunJobs returns false when the batch was stopped before every job had run.
  const bool whole = RunJobs(jobs, runner, events);
  progress.Finish();

  Summary summary;
  summary.manifest = manifest.file.filename().string();
  summary.manifestId = manifest.id;
  summary.title = manifest.title;
  summary.parameterKeys = manifest.parameterKeys;
  summary.shard = options.shard;
  // The summary lists every case name of the manifest, including the names outside this shard.
  for (const BatchCase& c : manifest.cases) summary.caseNames.push_back(c.name);
  for (size_t s = 0; s < selected.size(); ++s) {
    const BatchCase& c = manifest.cases[selected[s]];
    CaseRow row = rows[s].value_or(CaseRow{});
    // A case with no row never started, because the batch stopped before its turn.
    if (!rows[s]) {
      row.status = status::kNotRun;
      row.message = "the batch was stopped before it ran";
    }
    row.name = c.name;
    row.parameters = c.parameters;
    row.folder = std::string(kCasesFolder) + "/" + c.name;
    summary.rows.push_back(std::move(row));
  }
  std::vector<fs::path> written;
  if (!WriteSummaries(outFolder, summary, errors, written)) return kBatchCannotWrite;

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The elapsed time is rounded to one decimal place: 12.34 s is shown as 12.3 s.
  out << CountsText(summary.rows) << " (" << manifest::NumberText(std::round(seconds * 10) / 10) << " s)\n";
  out << "summary:";
  for (const fs::path& path : written) out << " " << path.string();
  out << "\n";
  // An interrupted batch prints the command that resumes it, with its paths quoted for the shell,
  // and returns before the case statuses are checked.
  if (!whole) {
    out << "stopped: the cases not run are marked not-run. To continue:\n  tavro batch "
        << ShellWord(options.manifest.string()) << " --out " << ShellWord(outFolder.string());
    if (options.shard) out << " --shard " << options.shard->index << "/" << options.shard->count;
    out << " --resume\n";
    return kBatchInterrupted;
  }
  for (const CaseRow& row : summary.rows) {
    // Any case that did not complete, whether refused, crashed, timed out or not run, makes the
    // batch report failed cases.
    if (row.status != status::kCompleted) return kBatchCasesFailed;
  }
  return kBatchCompleted;
}

}  // namespace tavro::batch
