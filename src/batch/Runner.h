// Runs jobs as child processes, at most N at once: each in a process group
// of its own, its output to its own log file, killed at its time limit.
// SIGINT and SIGTERM to the batch stop it cleanly: no job is started after
// them, and the running ones are ended (SIGTERM, then SIGKILL after a
// grace time) and reported as interrupted.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavro::batch {

struct Job {
  std::vector<std::string> argv;  // argv[0]: the program's path
  std::filesystem::path log;      // its standard output and error
};

enum class Ending {
  kExited,       // `code` holds its exit status
  kSignaled,     // ended by `signal` (a crash)
  kTimedOut,     // killed at the time limit
  kInterrupted,  // ended because the batch was stopped
};

struct JobEnd {
  Ending ending = Ending::kExited;
  int code = 0;
  int signal = 0;
  double seconds = 0;
};

struct RunnerOptions {
  int workers = 1;
  double timeLimit = 0;  // seconds per job; 0 for none
  double tick = 0.25;    // seconds between calls of `tick`
  double grace = 3;      // seconds between SIGTERM and SIGKILL when stopped
};

struct RunnerEvents {
  std::function<void(size_t job, const JobEnd& end)> finished;
  std::function<void()> tick;
};

// Runs `jobs` in order. Returns false when a SIGINT or SIGTERM stopped the
// batch (jobs never started are not reported).
bool RunJobs(const std::vector<Job>& jobs, const RunnerOptions& options, const RunnerEvents& events);

}  // namespace tavro::batch
