// Whole batches through the batch runner and the tavro program: failures of
// single cases, a stop and its resumption, shards and their merge.
#include <gtest/gtest.h>

#include <sstream>

#include "ToolTestSupport.h"
#include "batch/Batch.h"
#include "batch/CaseFolder.h"
#include "batch/Summary.h"

namespace tavro::batch {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;
namespace fs = std::filesystem;

// A folder with a base case and a worker that runs the tavro program, except
// for the cases that the test makes misbehave by their names: "crash" ends
// by a signal, "hang" never ends, "stop" stops the batch (SIGINT to its
// parent, as Ctrl-C does) and then runs.
struct BatchFolder {
  TempDir dir;
  BatchFolder() {
    fs::copy_file(test::SourcePath("examples/offshore_pipe_si.toml"), dir / "base.toml");
    // $$ is the worker's own shell, so a crash case ends by SIGSEGV. $PPID is the process that
    // launched the worker, here the test process inside RunBatch.
    WriteFile(dir / "worker.sh",
              "case \"$(basename \"$1\")\" in\n"
              "  *crash*) kill -SEGV $$ ;;\n"
              "  *hang*) exec sleep 60 ;;\n"
              "  *stop*) kill -INT $PPID ;;\n"
              "esac\n"
              "exec \"" TAVRO_CLI_PATH "\" batch run-one \"$1\"\n");
  }
  BatchOptions Options(const std::string& manifest, const std::string& out) const {
    BatchOptions options;
    options.manifest = dir / manifest;
    options.out = dir / out;
    // Two workers by default, so cases can finish out of manifest order.
    options.workers = 2;
    options.worker = {"/bin/sh", (dir / "worker.sh").string()};
    return options;
  }
  int Run(const BatchOptions& options, std::string* console = nullptr) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunBatch(options, out, errors);
    // Standard output and errors are joined one after the other, not interleaved.
    if (console != nullptr) *console = out.str() + errors.str();
    return status;
  }
  Summary Read(const std::string& file) const { return SummaryFromJsonText(ReadFile(dir / file)); }
};

std::map<std::string, CaseRow> ByName(const Summary& summary) {
  std::map<std::string, CaseRow> rows;
  // A later row with the same name replaces an earlier one. Tests look rows up by name, so order
  // does not matter to them.
  for (const CaseRow& row : summary.rows) rows[row.name] = row;
  return rows;
}

TEST(BatchRun, TheReadmeCommandRunsTheExampleSweep) {
  TempDir dir;
  // Runs the program through the shell as a user would, keeping its console output in a file for
  // the failure message.
  const std::string command = std::string("\"") + TAVRO_CLI_PATH + "\" batch \"" +
                              test::SourcePath("examples/batch/sweep_offshore.toml").string() + "\" --out \"" +
                              (dir / "out").string() + "\" > \"" + (dir / "console.txt").string() + "\" 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "console.txt");
  const Summary summary = SummaryFromJsonText(ReadFile(dir / "out/summary.json"));
  ASSERT_EQ(summary.rows.size(), 9u);
  EXPECT_EQ(summary.rows.front().name, "d900_pen30");
  EXPECT_EQ(summary.rows.back().name, "d1500_pen40");
  for (const CaseRow& row : summary.rows) EXPECT_EQ(row.status, status::kCompleted) << row.name;
  EXPECT_NE(ReadFile(dir / "console.txt").find("9 cases: 9 completed"), std::string::npos);
  // Each case reproduces alone from its folder.
  const fs::path folder = dir / "out/cases/d1200_pen35";
  // The batch's report is set aside first, because running the case file alone writes case.out
  // again in the same folder.
  fs::copy_file(folder / "case.out", dir / "batch.out");
  EXPECT_EQ(std::system(("\"" + std::string(TAVRO_CLI_PATH) + "\" \"" + (folder / "case.toml").string() + "\" > /dev/null").c_str()),
            0);
  // Lines holding "Time:" are dropped because the two runs print different clock times.
  const auto withoutClock = [](const std::string& report) {
    std::string kept;
    for (const std::string& line : test::SplitLines(report)) {
      if (line.find("Time:") == std::string::npos) kept += line + "\n";
    }
    return kept;
  };
  EXPECT_EQ(withoutClock(ReadFile(folder / "case.out")), withoutClock(ReadFile(dir / "batch.out")));
}

TEST(BatchRun, ARefusedACrashingAndAHangingCaseDoNotStopTheOthers) {
  BatchFolder folder;
  WriteFile(folder.dir / "m.toml",
            "base = \"base.toml\"\n"
            "[[case]]\nname = \"good\"\n"
            "[[case]]\nname = \"refused\"\nset = { pile.inside_diameter = 950 }\n"
            "[[case]]\nname = \"thick\"\nset = { pile.wall_thickness = 500 }\n"
            "[[case]]\nname = \"crash\"\n"
            "[[case]]\nname = \"hang\"\n"
            "[[case]]\nname = \"also-good\"\nset = { pile.total_length = 30 }\n");
  BatchOptions options = folder.Options("m.toml", "out");
  // A 2 s limit lets the "hang" case, which sleeps 60 s, time out quickly.
  options.timeLimit = 2;
  std::string console;
  EXPECT_EQ(folder.Run(options, &console), kBatchCasesFailed) << console;
  const Summary summary = folder.Read("out/summary.json");
  std::vector<std::string> order;
  for (const CaseRow& row : summary.rows) order.push_back(row.name);
  // The summary keeps manifest order even though two workers finish cases in any order.
  EXPECT_EQ(order, (std::vector<std::string>{"good", "refused", "thick", "crash", "hang", "also-good"}));
  auto rows = ByName(summary);
  EXPECT_EQ(rows["good"].status, status::kCompleted);
  EXPECT_EQ(rows["also-good"].status, status::kCompleted);
  EXPECT_EQ(rows["refused"].status, status::kRefused);
  EXPECT_EQ(rows["refused"].message.rfind("cases/refused/case.toml:", 0), 0u) << rows["refused"].message;
  EXPECT_NE(rows["refused"].message.find("pile.inside_diameter"), std::string::npos) << rows["refused"].message;
  EXPECT_EQ(rows["thick"].status, status::kRefused);
  // 500 is not below half of the 900 outside diameter, so the case is refused before it runs.
  EXPECT_EQ(rows["thick"].message, "pile.wall_thickness 500 is not above 0 and below half of pile.outside_diameter 900");
  EXPECT_EQ(rows["crash"].status, status::kCrashed);
  // Signal 11 is SIGSEGV, sent by the worker script.
  EXPECT_EQ(rows["crash"].message.rfind("ended by signal 11", 0), 0u) << rows["crash"].message;
  EXPECT_EQ(rows["hang"].status, status::kTimedOut);
  EXPECT_EQ(rows["hang"].message, "stopped at the time limit of 2 s");

  // A completed case: the capacities of the methods it selects from the
  // results record (Revised Lambda and API RP 2A), its files.
  const CaseRow& good = rows["good"];
  ASSERT_EQ(good.capacities.size(), 2u);
  EXPECT_EQ(good.capacities[1].key, "api");
  EXPECT_NEAR(good.capacities[1].capacity, 11010.41, 0.01);
  EXPECT_EQ(good.loadSettlement.size(), 13u);
  EXPECT_TRUE(fs::exists(folder.dir / "out/cases/good/case.out"));
  EXPECT_TRUE(fs::exists(folder.dir / "out/cases/good/done"));
  // The done marker is written for the completed case but not for the crashed one.
  EXPECT_FALSE(fs::exists(folder.dir / "out/cases/crash/done"));
  // One plain line per case when the output is not a terminal.
  for (const char* line : {"] good completed", "] hang timed-out", "] crash crashed"}) {
    EXPECT_NE(console.find(line), std::string::npos) << line << "\n" << console;
  }
  const std::string csv = ReadFile(folder.dir / "out/summary.csv");
  // The set fields appear as columns in the order they first occur in the manifest, followed by
  // one capacity column per method.
  EXPECT_EQ(csv.rfind("name,status,message,warnings,units,pile.inside_diameter,pile.wall_thickness,pile.total_length,"
                      "capacity_lambda,capacity_api,",
                      0),
            0u)
      << csv;
}

TEST(BatchRun, AStoppedBatchResumesWithTheCasesItFinished) {
  BatchFolder folder;
  WriteFile(folder.dir / "m.toml",
            "base = \"base.toml\"\n[[case]]\nname = \"a\"\n[[case]]\nname = \"b-stop\"\n[[case]]\nname = \"c\"\n"
            "[[case]]\nname = \"d\"\n");
  BatchOptions options = folder.Options("m.toml", "out");
  // One worker makes the outcome fixed: "a" completes before "b-stop" interrupts the batch, and
  // "c" and "d" never start.
  options.workers = 1;
  std::string console;
  EXPECT_EQ(folder.Run(options, &console), kBatchInterrupted) << console;
  EXPECT_NE(console.find("--resume"), std::string::npos) << console;
  auto rows = ByName(folder.Read("out/summary.json"));
  EXPECT_EQ(rows["a"].status, status::kCompleted);
  EXPECT_EQ(rows["c"].status, status::kNotRun);
  EXPECT_EQ(rows["d"].status, status::kNotRun);

  // Resumed by a worker that would crash on "a": "a" is not run again.
  WriteFile(folder.dir / "worker.sh", "case \"$(basename \"$1\")\" in\n  a) kill -SEGV $$ ;;\nesac\n"
                                      "exec \"" TAVRO_CLI_PATH "\" batch run-one \"$1\"\n");
  options.resume = true;
  EXPECT_EQ(folder.Run(options, &console), kBatchCompleted) << console;
  EXPECT_NE(console.find("finished before and unchanged: kept"), std::string::npos) << console;
  for (const CaseRow& row : folder.Read("out/summary.json").rows) EXPECT_EQ(row.status, status::kCompleted) << row.name;

  // A changed comment is no change of the case; a changed value runs it again.
  const std::string base = ReadFile(folder.dir / "base.toml");
  // Appending a comment leaves every value the same, so the kept case stays kept and the batch
  // still completes.
  WriteFile(folder.dir / "base.toml", base + "\n# changed\n");
  EXPECT_EQ(folder.Run(options, &console), kBatchCompleted) << console;
  const size_t designer = base.find("OFFSHORE FOUNDATIONS");
  ASSERT_NE(designer, std::string::npos);
  // Replacing the 8 characters of "OFFSHORE" with "NEARSHORE" changes a value, so "a" runs again
  // and now crashes under the current worker.
  WriteFile(folder.dir / "base.toml", std::string(base).replace(designer, 8, "NEARSHORE"));
  EXPECT_EQ(folder.Run(options, &console), kBatchCasesFailed) << console;
  EXPECT_EQ(ByName(folder.Read("out/summary.json"))["a"].status, status::kCrashed);
}

TEST(BatchRun, ShardsMergeIntoTheSummaryOfOneRunAndAMissingShardIsReported) {
  BatchFolder folder;
  WriteFile(folder.dir / "m.toml",
            "base = \"base.toml\"\n[sweep]\npile.outside_diameter = [900, 1200]\npile.penetration = [30, 35]\n"
            "[[case]]\nname = \"x\"\n[[case]]\nname = \"bad\"\nset = { pile.inside_diameter = 2000 }\n");
  // The unsharded run in "local" is the reference the merged summaries must equal.
  EXPECT_EQ(folder.Run(folder.Options("m.toml", "local")), kBatchCasesFailed);
  for (const char* shard : {"1/3", "2/3", "3/3"}) {
    BatchOptions options = folder.Options("m.toml", "shards");
    options.shard = ParseShard(shard);
    // Exit statuses are not checked here, since shards holding "bad" cases fail.
    folder.Run(options);
  }
  std::ostringstream messages;
  std::ostringstream errors;
  EXPECT_EQ(MergeBatch({folder.dir / "shards"}, {}, messages, errors), kBatchCasesFailed) << errors.str();
  // With no output folder, MergeBatch writes into the shard folder itself, and the result must
  // match the single run byte for byte.
  EXPECT_EQ(ReadFile(folder.dir / "shards/summary.json"), ReadFile(folder.dir / "local/summary.json"));
  EXPECT_EQ(ReadFile(folder.dir / "shards/summary.csv"), ReadFile(folder.dir / "local/summary.csv"));
  EXPECT_NE(messages.str().find("merged 3 of 3 shards"), std::string::npos) << messages.str();

  // Merged elsewhere, with shard 2's summary lost.
  fs::remove(folder.dir / "shards/shard-2-of-3.json");
  messages.str("");
  // Merged into another folder, the rows point back to the shard's case folders by relative paths.
  EXPECT_EQ(MergeBatch({folder.dir / "shards"}, folder.dir / "merged", messages, errors), kBatchCasesFailed);
  const Summary merged = folder.Read("merged/summary.json");
  ASSERT_EQ(merged.rows.size(), 8u);
  int missing = 0;
  for (const CaseRow& row : merged.rows) {
    if (row.status == status::kMissing) {
      ++missing;
      EXPECT_EQ(row.message, "no summary of shard 2 of 3 holds it");
    } else {
      EXPECT_EQ(row.folder, "../shards/cases/" + row.name);
    }
  }
  // The rows of the lost shard stay in the summary marked missing; only a lower bound on their
  // count is checked.
  EXPECT_GE(missing, 2);
  EXPECT_NE(messages.str().find("shard 2 of 3: no summary found"), std::string::npos) << messages.str();

  // Summaries of another manifest are not merged with these.
  WriteFile(folder.dir / "other.toml", "base = \"base.toml\"\n[sweep]\npile.penetration = [30, 31]\n");
  BatchOptions other = folder.Options("other.toml", "shards");
  other.shard = ParseShard("2/3");
  // A shard of a different manifest written into the same folder makes the whole merge refuse
  // rather than mix rows.
  folder.Run(other);
  EXPECT_EQ(MergeBatch({folder.dir / "shards"}, {}, messages, errors), kBatchRefused);
  EXPECT_NE(errors.str().find("is a shard of another manifest"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace tavro::batch
