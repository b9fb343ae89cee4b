// `tavro batch MANIFEST [options]`: every case of a manifest, each in a
// process of its own, with a summary of them all; `tavro batch merge
// DIR...`: the summaries of a batch's shards joined into one. The hidden
// `tavro batch run-one FOLDER` is the process that runs one case.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "batch/Batch.h"
#include "batch/CaseFolder.h"

namespace tavro::app {
namespace {

// Footer of `tavro batch --help`. The command passes on as the program's exit status whatever
// RunBatch or MergeBatch returns. The 64 it lists comes from a bad --shard in Run or from a parse
// error caught in main.
constexpr const char* kBatchHelp =
    "Runs every case of the manifest (TOML or CSV; see docs/batch.md), each in a process of its\n"
    "own, N at a time. Each case's files go to OUT/cases/NAME/ (case.toml, its report and plot\n"
    "file); the summary of all cases to OUT/summary.csv, .json and .html.\n"
    "\n"
    "Exit status:\n"
    "  0    every case completed\n"
    "  2    the summary is written; some cases did not complete (it says why)\n"
    "  3    the manifest cannot be used; no case run\n"
    "  4    the output folder or the summary cannot be written\n"
    "  64   wrong use of this command\n"
    "  130  stopped (Ctrl-C); --resume continues the batch\n";

// One object holds the options of all three forms (batch, merge, run-one). The callbacks share it
// through a shared_ptr, so it outlives AddBatchCommand, and each form reads only its own fields.
struct BatchArguments {
  std::string manifest;
  std::string out;
  // 0 when -j is not given, and Run passes it on as it stands.
  int workers = 0;
  // -1 stands for "not given". The option's check rejects negative input, so only this default is
  // below 0, and Run then keeps the limit BatchOptions already holds. 0 is a value of its own (no
  // limit).
  double timeLimit = -1;
  bool resume = false;
  std::string shard;
  std::vector<std::string> mergeInputs;
  std::string mergeOut;
  std::string folder;
};

// Each case's process must run this same binary, so its path is read from the /proc link. If the
// link cannot be read, the bare name tavro is used instead.
std::string ThisProgram() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("tavro") : self.string();
}

int Run(const BatchArguments& arguments) {
  batch::BatchOptions options;
  options.manifest = arguments.manifest;
  options.out = arguments.out;
  options.workers = arguments.workers;
  if (arguments.timeLimit >= 0) options.timeLimit = arguments.timeLimit;
  options.resume = arguments.resume;
  if (!arguments.shard.empty()) {
    // An empty result means the text is not K/N with 1 <= K <= N, such as "9/8" or "2-8"; no case
    // runs and the status is the usage error.
    options.shard = batch::ParseShard(arguments.shard);
    if (!options.shard) {
      std::cerr << "tavro: --shard " << arguments.shard << ": expected K/N with 1 <= K <= N, such as 2/8\n";
      return kUsageError;
    }
  }
  // The command line of each case's process: this program with the hidden run-one form defined
  // below, which takes one FOLDER argument.
  options.worker = {ThisProgram(), "batch", "run-one"};
  // isatty returns 1 only when standard output is a terminal.
  options.terminal = isatty(STDOUT_FILENO) != 0;
  return batch::RunBatch(options, std::cout, std::cerr);
}

}  // namespace

void AddBatchCommand(CLI::App& app, ExitStatus& exit) {
  auto arguments = std::make_shared<BatchArguments>();
  CLI::App* command = app.add_subcommand("batch", "run every case of a batch manifest, with a summary of them all");
  command->footer(kBatchHelp);
  // The plain batch form takes no subcommand, and merge or run-one takes one; two at once is a
  // parse error.
  command->require_subcommand(0, 1);
  command->add_option("MANIFEST", arguments->manifest, "the manifest: a .toml file, or a .csv file of one case a row");
  command->add_option("--out", arguments->out, "the output folder (default: MANIFEST without extension, with -batch)")
      ->type_name("DIR");
  command->add_option("-j,--jobs", arguments->workers, "cases run at once (default: the processors available)")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  command->add_option("--time-limit", arguments->timeLimit,
                      "seconds a case may run before it is stopped; 0 for no limit (default: the manifest's, or 600)")
      ->type_name("SECONDS")
      ->check(CLI::NonNegativeNumber);
  command->add_flag("--resume", arguments->resume,
                    "keep the cases that finished before and whose inputs have not changed; run the others");
  command->add_option("--shard", arguments->shard, "run only shard K of N (stable: by the cases' names)")
      ->type_name("K/N");

  CLI::App* merge = command->add_subcommand("merge", "join the summaries of a batch's shards into one");
  merge->add_option("DIR", arguments->mergeInputs, "folders holding shard-K-of-N.json, or those files")->required();
  merge->add_option("--out", arguments->mergeOut, "where the summary goes (default: the first DIR)")->type_name("DIR");
  // The strings become paths. An empty mergeOut is passed on as it is; the option's help says that
  // means the first DIR.
  merge->callback([arguments, &exit] {
    std::vector<std::filesystem::path> inputs(arguments->mergeInputs.begin(), arguments->mergeInputs.end());
    exit.value = batch::MergeBatch(inputs, arguments->mergeOut, std::cout, std::cerr);
  });

  // The process of one case, started by the batch itself.
  CLI::App* runOne = command->add_subcommand("run-one", "");
  // An empty group keeps run-one out of the help text.
  runOne->group("");
  runOne->add_option("FOLDER", arguments->folder)->required();
  runOne->callback([arguments, &exit] {
    // Called before the case runs, as the worker process's first step.
    batch::EndWithTheBatch();
    exit.value = batch::RunCaseFolder(arguments->folder);
  });

  // The final callback runs after any subcommand's callback. The early return keeps merge or
  // run-one from also starting a batch.
  command->final_callback([command, arguments, &exit] {
    if (!command->get_subcommands().empty()) return;
    // main catches this as a CLI::ParseError: it prints the message and the help and returns 64.
    if (arguments->manifest.empty()) throw CLI::ValidationError("no manifest given: tavro batch MANIFEST");
    exit.value = Run(*arguments);
  });
}

}  // namespace tavro::app
