#include "batch/Runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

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

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(const Job& job, char* const* argv, const char* log, pid_t parent) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  setpgid(0, 0);
  // Ended with the batch, should the batch itself be killed.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in >= 0) dup2(in, 0);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  execv(argv[0], argv);
  const char* text = "tavro: cannot start the case's process\n";
  (void)!write(2, text, strlen(text));
  (void)job;
  _exit(127);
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

  const pid_t self = getpid();
  const int workers = options.workers < 1 ? 1 : options.workers;
  std::vector<Running> running;
  size_t next = 0;
  bool stopping = false;
  Clock::time_point stopAt;
  bool killed = false;
  Clock::time_point lastTick = Clock::now();

  while (running.size() > 0 || (!stopping && next < jobs.size())) {
    while (!stopping && next < jobs.size() && running.size() < static_cast<size_t>(workers)) {
      const Job& job = jobs[next];
      std::vector<char*> argv;
      for (const std::string& a : job.argv) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      const std::string log = job.log.string();
      const pid_t pid = fork();
      if (pid == 0) ExecChild(job, argv.data(), log.c_str(), self);
      if (pid < 0) {
        // No process to be had now: try again when one ends.
        if (running.empty()) {
          JobEnd end{Ending::kExited, 127, 0, 0};
          if (events.finished) events.finished(next, end);
          ++next;
        }
        break;
      }
      setpgid(pid, pid);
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
