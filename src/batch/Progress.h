// What a batch shows while it runs. On a terminal: a bar redrawn in place
// (cases done of total, failures, elapsed time, an estimate of the time
// left), with a line above it for each case that fails. Otherwise (a log
// file, a scheduler's output): one plain line per case.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace tavro::batch {

class Progress {
 public:
  // `total` cases to run now; `skipped` were finished before (--resume).
  Progress(std::ostream& out, bool terminal, size_t total, size_t skipped);
  void CaseDone(const std::string& name, const std::string& status, const std::string& message, double seconds);
  void Tick();     // redraws the bar (terminal only)
  void Finish();   // clears the bar

 private:
  void DrawBar();
  std::string Clock(double seconds) const;

  std::ostream& out_;
  bool terminal_;
  size_t total_;
  size_t done_ = 0;
  size_t failed_ = 0;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace tavro::batch
