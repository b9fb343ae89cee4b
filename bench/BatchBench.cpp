// The cost of the batch runner: 1000 small cases on 2 workers, against one
// bare analysis of the same case as a process (`tavro case.toml`).
//
// Reported per case, in milliseconds: the wall time (the batch's elapsed time
// times its 2 workers, over 1000 cases) and the processor time (user and
// system, of the batch and all its case processes). The overhead is the
// batch's per-case cost less the bare analysis's, as a share of the bare
// analysis: what the runner itself adds (resolving and writing each case's
// file, its process, its row and marker, the summary). The processor time is
// the steadier figure on a shared machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/Batch.h"
#include "batch/Manifest.h"
#include "batch/ResolvedCase.h"

extern char** environ;

namespace tavro::batch {
namespace {

namespace fs = std::filesystem;

const int kCases = std::getenv("TAVRO_BENCH_CASES") ? std::atoi(std::getenv("TAVRO_BENCH_CASES")) : 1000;
constexpr int kWorkers = 2;
constexpr int kBareRuns = 100;

double ProcessorSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double AllProcessorSeconds() { return ProcessorSeconds(RUSAGE_SELF) + ProcessorSeconds(RUSAGE_CHILDREN); }

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A small case: the example's offshore pile, 500 to 950 mm across, driven
// 10 to 14.95 m (0.05 m steps), computed in 1 m segments, without the
// listing of t-z curves; 10 x 100 cases.
void WriteManifest(const fs::path& dir) {
  std::ofstream manifest(dir / "small.toml");
  manifest << "base = \"" << TAVRO_SOURCE_DIR << "/examples/offshore_pipe_si.toml\"\n"
           << "[set]\npile.wall_thickness = 20\npile.length_increment = 1.0\nload_transfer.listing_depths = []\n"
           << "[sweep]\npile.outside_diameter = [";
  for (int d = 0; d < 10; ++d) manifest << (d > 0 ? ", " : "") << 500 + 50 * d;
  manifest << "]\npile.penetration = [";
  for (int p = 0; p < kCases / 10; ++p) manifest << (p > 0 ? ", " : "") << 10 + 0.05 * p;
  manifest << "]\n";
}

int RunProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_BatchOf1000SmallCasesOn2Workers(benchmark::State& state) {
  char pattern[] = "/tmp/tavro-bench-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  WriteManifest(dir);
  const Manifest manifest = ReadManifest(dir / "small.toml");
  // The bare analysis: the first case's file, run by the program alone.
  fs::create_directories(dir / "bare");
  std::ofstream(dir / "bare" / "case.toml") << CaseResolver("small.toml").Resolve(manifest.cases.front()).text;

  for (auto _ : state) {
    double wall = Now();
    double cpu = AllProcessorSeconds();
    for (int i = 0; i < kBareRuns; ++i) {
      if (RunProcess({TAVRO_CLI_PATH, (dir / "bare" / "case.toml").string()}) != 0) {
        state.SkipWithError("the bare analysis failed");
        return;
      }
    }
    const double bareWall = (Now() - wall) / kBareRuns;
    const double bareCpu = (AllProcessorSeconds() - cpu) / kBareRuns;

    BatchOptions options;
    options.manifest = dir / "small.toml";
    options.out = dir / "out";
    options.workers = kWorkers;
    options.worker = {TAVRO_CLI_PATH, "batch", "run-one"};
    std::ostringstream sink;
    wall = Now();
    cpu = AllProcessorSeconds();
    const double parentCpu = ProcessorSeconds(RUSAGE_SELF);
    const int status = RunBatch(options, sink, sink);
    const double runnerCpu = (ProcessorSeconds(RUSAGE_SELF) - parentCpu) / kCases;
    const double batchWall = (Now() - wall) * kWorkers / kCases;
    const double batchCpu = (AllProcessorSeconds() - cpu) / kCases;
    if (status != kBatchCompleted) {
      state.SkipWithError(("the batch did not complete: " + sink.str()).c_str());
      return;
    }
    state.counters["bare_wall_ms"] = bareWall * 1e3;
    state.counters["bare_cpu_ms"] = bareCpu * 1e3;
    state.counters["batch_wall_ms_per_case"] = batchWall * 1e3;
    state.counters["batch_cpu_ms_per_case"] = batchCpu * 1e3;
    state.counters["runner_cpu_ms_per_case"] = runnerCpu * 1e3;
    state.counters["overhead_wall_pct"] = (batchWall - bareWall) / bareWall * 100;
    state.counters["overhead_cpu_pct"] = (batchCpu - bareCpu) / bareCpu * 100;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_BatchOf1000SmallCasesOn2Workers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace tavro::batch
