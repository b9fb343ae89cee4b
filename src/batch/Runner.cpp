#include "batch/Runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace tavro::batch {
namespace {

using Clock = std::chrono::steady_clock;

struct Running {
  size_t job = 0;
  pid_t pid = 0;
  Clock::time_point start;
  bool timedOut = false;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Starts the job's process: in a process group of its own (so that a
// Ctrl-C at the terminal reaches the batch alone, and a job is ended with
// all it started), signals as a new program has them, its output to its
// log. posix_spawn (vfork and exec) costs the batch far less than a fork
// of itself. Returns the process id, or 0 when it cannot be started.
pid_t Spawn(const Job& job) {
  std::vector<char*> argv;
  for (const std::string& a : job.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int s : {SIGINT, SIGTERM, SIGCHLD, SIGPIPE}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, job.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? pid : 0;
}

}  // namespace

bool RunJobs(const std::vector<Job>& jobs, const RunnerOptions& options, const RunnerEvents& events) {
  sigset_t watched;
  sigset_t previous;
  sigemptyset(&watched);
  sigaddset(&watched, SIGCHLD);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  sigprocmask(SIG_BLOCK, &watched, &previous);

  const int workers = options.workers < 1 ? 1 : options.workers;
  std::vector<Running> running;
  size_t next = 0;
  bool stopping = false;
  Clock::time_point stopAt;
  bool killed = false;
  Clock::time_point lastTick = Clock::now();

  while (running.size() > 0 || (!stopping && next < jobs.size())) {
    while (!stopping && next < jobs.size() && running.size() < static_cast<size_t>(workers)) {
      const pid_t pid = Spawn(jobs[next]);
      if (pid == 0) {
        // The program cannot be started (or no process is to be had): the
        // job ends as a process that could not run its case.
        JobEnd end{Ending::kExited, 127, 0, 0};
        if (events.finished) events.finished(next, end);
        ++next;
        continue;
      }
      running.push_back({next, pid, Clock::now(), false});
      ++next;
    }

    // Wait for a child, a stop, the next deadline or the next tick.
    Clock::time_point wake = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.tick));
    if (options.timeLimit > 0) {
      for (const Running& r : running) {
        if (!r.timedOut) {
          wake = std::min(wake, r.start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(options.timeLimit)));
        }
      }
    }
    if (stopping && !killed) wake = std::min(wake, stopAt);
    const double wait = std::max(0.0, Seconds(wake - Clock::now()));
    timespec timeout{static_cast<time_t>(wait), static_cast<long>((wait - static_cast<double>(static_cast<time_t>(wait))) * 1e9)};
    const int got = sigtimedwait(&watched, nullptr, &timeout);
    if (got == SIGINT || got == SIGTERM) {
      if (!stopping) {
        stopping = true;
        stopAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.grace));
        for (const Running& r : running) kill(-r.pid, SIGTERM);
      } else {
        stopAt = Clock::now();  // asked twice: no grace
      }
    }

    const Clock::time_point now = Clock::now();
    if (stopping && !killed && now >= stopAt) {
      for (const Running& r : running) kill(-r.pid, SIGKILL);
      killed = true;
    }
    for (Running& r : running) {
      if (options.timeLimit > 0 && !r.timedOut && Seconds(now - r.start) >= options.timeLimit) {
        kill(-r.pid, SIGKILL);
        r.timedOut = true;
      }
    }
    for (size_t i = 0; i < running.size();) {
      int status = 0;
      const pid_t done = waitpid(running[i].pid, &status, WNOHANG);
      if (done != running[i].pid) {
        ++i;
        continue;
      }
      // Whatever the case's process left in its group goes with it.
      kill(-running[i].pid, SIGKILL);
      JobEnd end;
      end.seconds = Seconds(Clock::now() - running[i].start);
      if (running[i].timedOut) {
        end.ending = Ending::kTimedOut;
      } else if (WIFEXITED(status)) {
        end.ending = Ending::kExited;
        end.code = WEXITSTATUS(status);
      } else {
        end.ending = stopping ? Ending::kInterrupted : Ending::kSignaled;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      const size_t job = running[i].job;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      if (events.finished) events.finished(job, end);
    }
    if (events.tick && Seconds(Clock::now() - lastTick) >= options.tick) {
      lastTick = Clock::now();
      events.tick();
    }
  }

  // Signals of this run that are still pending go with it.
  timespec zero{0, 0};
  while (sigtimedwait(&watched, nullptr, &zero) == SIGCHLD) {
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return !stopping;
}

}  // namespace tavro::batch
