// `tavro batch merge`: the summaries of a manifest's shards joined into the
// summary that one run of the whole manifest writes: the same rows in the
// same order. A case that no shard's summary holds is listed as missing.
#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "batch/Batch.h"
#include "batch/CaseFolder.h"
#include "batch/Summary.h"

namespace tavro::batch {
namespace {

namespace fs = std::filesystem;

// The path is kept to name a mismatching file and to rebase the case folders its rows give.
struct ShardFile {
  fs::path path;
  Summary summary;
};

// shard-K-of-N.json
bool IsShardSummary(const fs::path& path) {
  // For example, "shard-2-of-5.json" gives the middle "2-of-5", which becomes "2/5", and
  // ParseShard decides whether that is valid. The size test refuses names like "shard-.json" that
  // are too short to hold anything between prefix and suffix.
  const std::string name = path.filename().string();
  const std::string prefix = "shard-";
  const std::string suffix = ".json";
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const size_t of = middle.find("-of-");
  if (of == std::string::npos) return false;
  middle.replace(of, 4, "/");
  return ParseShard(middle).has_value();
}

}  // namespace

// Folders contribute only files named like shard summaries, in sorted order; files named directly
// are taken whatever their name. An input that does not exist is reported and skipped. An
// unreadable summary or a mismatching one refuses the whole merge.
int MergeBatch(const std::vector<fs::path>& inputs, fs::path out, std::ostream& messages, std::ostream& errors) {
  std::vector<fs::path> files;
  for (const fs::path& input : inputs) {
    std::error_code error;
    if (fs::is_directory(input, error)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::directory_iterator(input, error)) {
        if (entry.is_regular_file() && IsShardSummary(entry.path())) found.push_back(entry.path());
      }
      std::sort(found.begin(), found.end());
      if (found.empty()) errors << "tavro: no shard summary (shard-K-of-N.json) in " << input.string() << "\n";
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(input, error)) {
      files.push_back(input);
    } else {
      errors << "tavro: no such folder or file: " << input.string() << "\n";
    }
  }
  // With no output folder given, it defaults to the first input if that is a folder, otherwise to
  // that file's folder.
  if (out.empty() && !inputs.empty()) out = fs::is_directory(inputs.front()) ? inputs.front() : inputs.front().parent_path();

  std::vector<ShardFile> shards;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
      Summary summary = SummaryFromJsonText(text.str());
      if (!summary.shard) throw std::runtime_error("the summary of a whole batch, not of a shard");
      shards.push_back({file, std::move(summary)});
    } catch (const std::exception& error) {
      errors << "tavro: " << file.string() << ": " << error.what() << "\n";
      return kBatchRefused;
    }
  }
  if (shards.empty()) {
    errors << "tavro: no shard summaries to merge\n";
    return kBatchRefused;
  }
  const Summary& first = shards.front().summary;
  for (const ShardFile& shard : shards) {
    // Every shard is compared with the first one; a different manifestId or a different shard
    // count means the shards cannot be joined.
    if (shard.summary.manifestId != first.manifestId || shard.summary.shard->count != first.shard->count) {
      errors << "tavro: " << shard.path.string() << " is a shard of another manifest or another split than "
             << shards.front().path.string() << " (" << shard.summary.manifest << ", shard "
             << shard.summary.shard->index << " of " << shard.summary.shard->count << ")\n";
      return kBatchRefused;
    }
  }

  // Each case's row, from the first shard summary that holds it; its folder
  // as seen from the merged summary's folder.
  std::map<std::string, CaseRow> found;
  std::set<int> shardsSeen;
  // Files are in sorted order, so when two summaries hold the same case, the earlier file's row is
  // kept.
  for (const ShardFile& shard : shards) {
    shardsSeen.insert(shard.summary.shard->index);
    const fs::path base = fs::absolute(shard.path.parent_path());
    for (const CaseRow& row : shard.summary.rows) {
      if (found.count(row.name) > 0) continue;
      CaseRow moved = row;
      // row.folder is relative to its shard summary's folder. It is made absolute, then relative
      // to the output folder. For example, a summary in runs/a with folder cases/x, merged into
      // runs, gives a/cases/x.
      moved.folder = (base / row.folder).lexically_normal().lexically_relative(fs::absolute(out).lexically_normal()).generic_string();
      found.emplace(row.name, std::move(moved));
    }
  }

  // The shard of each case is recomputed, indexed like caseNames, only to name that shard in a
  // missing case's message. Rows follow first.caseNames, which keeps the order of a whole run.
  const std::vector<int> assigned = AssignShards(first.caseNames, first.shard->count);
  Summary merged;
  merged.manifest = first.manifest;
  merged.manifestId = first.manifestId;
  merged.title = first.title;
  merged.parameterKeys = first.parameterKeys;
  std::vector<std::string> missing;
  for (size_t i = 0; i < first.caseNames.size(); ++i) {
    const std::string& name = first.caseNames[i];
    if (const auto row = found.find(name); row != found.end()) {
      merged.rows.push_back(row->second);
      continue;
    }
    CaseRow row;
    row.name = name;
    row.status = status::kMissing;
    row.message = "no summary of shard " + std::to_string(assigned[i]) + " of " + std::to_string(first.shard->count) +
                  " holds it";
    merged.rows.push_back(row);
    missing.push_back(name);
  }

  std::error_code error;
  // The error is ignored here; a folder that could not be made shows up as a write failure below.
  fs::create_directories(out, error);
  const std::vector<std::pair<fs::path, std::string>> outputs = {{out / "summary.csv", SummaryCsv(merged)},
                                                                 {out / "summary.json", SummaryJsonText(merged)},
                                                                 {out / "summary.html", SummaryPage(merged)}};
  for (const auto& [path, text] : outputs) {
    if (!WriteFileWhole(path, text)) {
      errors << "tavro: cannot write " << path.string() << "\n";
      return kBatchCannotWrite;
    }
  }

  messages << "merged " << shardsSeen.size() << " of " << first.shard->count << " shards of " << first.manifest << "\n";
  // Shards are numbered from 1 to the shard count.
  for (int k = 1; k <= first.shard->count; ++k) {
    if (shardsSeen.count(k) == 0) messages << "shard " << k << " of " << first.shard->count << ": no summary found\n";
  }
  bool allCompleted = true;
  for (const CaseRow& row : merged.rows) {
    if (row.status == status::kCompleted) continue;
    allCompleted = false;
    messages << row.name << ": " << row.status << (row.message.empty() ? "" : ": " + row.message) << "\n";
  }
  std::string counts = std::to_string(merged.rows.size()) + " cases:";
  bool firstCount = true;
  for (const auto& [word, count] : StatusCounts(merged.rows)) {
    counts += (firstCount ? " " : ", ") + std::to_string(count) + " " + word;
    firstCount = false;
  }
  messages << counts << "\nsummary: " << (out / "summary.csv").string() << " " << (out / "summary.json").string() << " "
           << (out / "summary.html").string() << "\n";
  // Missing rows are not completed, so a merge with any gap returns kBatchCasesFailed.
  return allCompleted ? kBatchCompleted : kBatchCasesFailed;
}

}  // namespace tavro::batch
