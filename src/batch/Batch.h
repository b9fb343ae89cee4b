// `tavro batch`: every case of a manifest run in processes of their own, N
// at a time, with progress, a per-case time limit, a clean stop on Ctrl-C,
// resumption, shards for a scheduler, and the summary of the whole; and
// `tavro batch merge`: the shards' summaries joined into one.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "batch/Shards.h"

namespace tavro::batch {

// Exit statuses of the batch commands.
constexpr int kBatchCompleted = 0;       // every case completed
constexpr int kBatchCasesFailed = 2;     // the summary is written; some cases did not complete (or are missing)
constexpr int kBatchRefused = 3;         // the manifest (or a shard summary) cannot be used; nothing run
constexpr int kBatchCannotWrite = 4;     // the output folder or a summary cannot be written
constexpr int kBatchInterrupted = 130;   // stopped by Ctrl-C or SIGTERM; --resume continues it

// The default time limit of a case, in seconds.
constexpr double kDefaultTimeLimit = 600;

struct BatchOptions {
  std::filesystem::path manifest;
  std::filesystem::path out;  // empty: MANIFEST without its extension, with "-batch", beside it
  int workers = 0;            // 0: the processors this process may use
  std::optional<double> timeLimit;  // seconds per case; 0 for none; the manifest's, or the default, when not given
  bool resume = false;
  std::optional<Shard> shard;
  // The command that runs one case; the case's folder is appended.
  std::vector<std::string> worker;
  bool terminal = false;  // draw a progress bar
};

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& errors);

// Joins the shard summaries found in `inputs` (folders holding
// shard-K-of-N.json, or those files) into the summary in `out` (the first
// input folder when empty).
int MergeBatch(const std::vector<std::filesystem::path>& inputs, std::filesystem::path out, std::ostream& messages,
               std::ostream& errors);

// The processors this process may use.
int AvailableProcessors();

// The default output folder of a manifest.
std::filesystem::path DefaultOutFolder(const std::filesystem::path& manifest);

// The file names of a summary: "summary" or "shard-K-of-N".
std::string SummaryStem(const std::optional<Shard>& shard);

}  // namespace tavro::batch
