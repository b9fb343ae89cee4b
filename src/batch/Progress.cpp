/*
 * Reports a running batch in one of two ways: on a terminal it redraws one status line in place
 * with ANSI clear-line codes, and otherwise it writes one line per finished case. CaseDone counts
 * each case and then redraws or prints. Tick redraws between cases so the elapsed time keeps
 * moving, and Finish clears the bar's line. The time left assumes the remaining cases take the
 * mean time of those done so far.
 */
#include "batch/Progress.h"

#include <fmt/format.h>

#include <ostream>

#include "batch/Summary.h"

namespace tavro::batch {

Progress::Progress(std::ostream& out, bool terminal, size_t total, size_t skipped)
    : out_(out), terminal_(terminal), total_(total), start_(std::chrono::steady_clock::now()) {
  if (skipped > 0) out_ << skipped << (skipped == 1 ? " case" : " cases") << " finished before and unchanged: kept\n";
  if (terminal_) DrawBar();
}

std::string Progress::Clock(double seconds) const {
  // Rounds to the nearest second, and hours are not capped. For example, 3725.4 s gives "1:02:05".
  const long s = static_cast<long>(seconds + 0.5);
  return fmt::format("{}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

void Progress::CaseDone(const std::string& name, const std::string& status, const std::string& message,
                        double seconds) {
  ++done_;
  const bool failed = status != status::kCompleted;
  if (failed) ++failed_;
  // Counts are padded to the width of the total; with 120 cases, the seventh prints as "[
  // 7/120]".
  const int width = static_cast<int>(std::to_string(total_).size());
  if (terminal_) {
    // A failure gets a line of its own above the bar; a completed case only moves the bar.
    if (failed) out_ << "\r\x1b[K" << name << ": " << status << (message.empty() ? "" : ": " + message) << "\n";
    DrawBar();
    return;
  }
  out_ << fmt::format("[{:>{}}/{}] {} {} ({:.1f} s){}\n", done_, width, total_, name, status, seconds,
                      message.empty() ? "" : ": " + message);
  out_.flush();
}

void Progress::Tick() {
  if (terminal_) DrawBar();
}

void Progress::DrawBar() {
  constexpr int kWidth = 30;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // Integer arithmetic. For example, 7 of 20 done fills 30*7/20 = 10 cells. With no cases, the bar
  // shows full.
  const int filled = total_ == 0 ? kWidth : static_cast<int>(kWidth * done_ / total_);
  std::string bar(static_cast<size_t>(filled), '#');
  bar.resize(kWidth, '.');
  std::string left = "--:--:--";
  // For example, 4 cases done in 100 s with 10 in all gives 25 s each × 6 left = 150 s, shown as
  // "0:02:30".
  if (done_ > 0 && done_ < total_) left = Clock(elapsed / static_cast<double>(done_) * static_cast<double>(total_ - done_));
  if (done_ == total_) left = Clock(0);
  out_ << "\r\x1b[K" << fmt::format("[{}] {}/{} done, {} failed, {} elapsed, {} left", bar, done_, total_, failed_,
                                    Clock(elapsed), left);
  out_.flush();
}

void Progress::Finish() {
  if (terminal_) out_ << "\r\x1b[K";
  out_.flush();
}

}  // namespace tavro::batch
