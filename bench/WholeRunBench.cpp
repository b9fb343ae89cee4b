// Whole runs of the command as the desktop host starts it (tavro with
// names.dat in the working directory), timed as processes from start to
// exit: dynamic loading, start-up, reading, analysis, writing and exit.
//
// BM_LargestAnalysis runs the largest valid analysis (bench/largest_case.py)
// in turn with the I/O floor (bench/IoFloor.cpp: read the same three input
// files, write the same report and plot bytes) and reports the median ratio
// of the pairs. BM_Segments and BM_Movements show how a run grows with the
// soil column (and so the node count) and with the tip movements.
//
//   build/tavro_whole_run --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
  double wall = 0;  // seconds
  double cpu = 0;   // user + system seconds
  long faults = 0;  // minor page faults
};

// Runs `argv` in `folder` with its output streams on /dev/null.
ProcessRun Run(const fs::path& folder, const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed in %s (status %d)\n", argv[0].c_str(), folder.c_str(), status);
    std::exit(1);
  }
  ProcessRun run;
  run.wall = std::chrono::duration<double>(end - start).count();
  run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  run.faults = usage.ru_minflt;
  return run;
}

struct OutputSize {
  long bytes = 0;
  long lines = 0;
};

OutputSize SizeOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  OutputSize size;
  char c;
  while (in.get(c)) {
    ++size.bytes;
    if (c == '\n') ++size.lines;
  }
  return size;
}

struct Case {
  fs::path folder;
  std::vector<std::string> floorCommand;
};

// The case of `segments` segments and `movements` tip movements, generated
// once, with the I/O floor's command sized to the report and plot file the
// command writes for it.
const Case& CaseOf(int segments, int movements) {
  static std::map<std::pair<int, int>, Case> cases;
  auto found = cases.find({segments, movements});
  if (found != cases.end()) return found->second;
  Case c;
  c.folder = fs::path(TAVRO_BENCH_CASES) / ("largest_" + std::to_string(segments) + "_" + std::to_string(movements));
  const std::string generate = "python3 '" TAVRO_SOURCE_DIR "/bench/largest_case.py' '" + c.folder.string() + "' " +
                               std::to_string(segments) + " " + std::to_string(movements);
  if (std::system(generate.c_str()) != 0) {
    std::fprintf(stderr, "cannot generate the case: %s\n", generate.c_str());
    std::exit(1);
  }
  Run(c.folder, {TAVRO_CLI_PATH});
  const OutputSize report = SizeOf(c.folder / "largest.out");
  const OutputSize plot = SizeOf(c.folder / "largest.plt");
  c.floorCommand = {TAVRO_IO_FLOOR_PATH, std::to_string(report.bytes), std::to_string(report.lines),
                    std::to_string(plot.bytes), std::to_string(plot.lines)};
  return cases.emplace(std::make_pair(segments, movements), std::move(c)).first->second;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The largest analysis and its I/O floor in turn; the time is the
// command's, the counters the floor's and the median ratio of the pairs.
void BM_LargestAnalysis(benchmark::State& state) {
  const Case& c = CaseOf(500, 20);
  std::vector<double> walls, floorWalls, cpus, floorCpus, ratios, cpuRatios;
  long faults = 0, floorFaults = 0;
  for (auto _ : state) {
    const ProcessRun floor = Run(c.folder, c.floorCommand);
    const ProcessRun run = Run(c.folder, {TAVRO_CLI_PATH});
    state.SetIterationTime(run.wall);
    walls.push_back(run.wall);
    floorWalls.push_back(floor.wall);
    cpus.push_back(run.cpu);
    floorCpus.push_back(floor.cpu);
    ratios.push_back(run.wall / floor.wall);
    if (floor.cpu > 0) cpuRatios.push_back(run.cpu / floor.cpu);
    faults = run.faults;
    floorFaults = floor.faults;
  }
  state.counters["wall_ms"] = 1e3 * Median(walls);
  state.counters["floor_wall_ms"] = 1e3 * Median(floorWalls);
  state.counters["ratio"] = Median(ratios);
  state.counters["cpu_ms"] = 1e3 * Median(cpus);
  state.counters["floor_cpu_ms"] = 1e3 * Median(floorCpus);
  state.counters["cpu_ratio"] = Median(cpuRatios);
  state.counters["faults"] = static_cast<double>(faults);
  state.counters["floor_faults"] = static_cast<double>(floorFaults);
}
BENCHMARK(BM_LargestAnalysis)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RunScaling(benchmark::State& state, int segments, int movements) {
  const Case& c = CaseOf(segments, movements);
  std::vector<double> walls, floorWalls, cpus, floorCpus;
  for (auto _ : state) {
    const ProcessRun floor = Run(c.folder, c.floorCommand);
    const ProcessRun run = Run(c.folder, {TAVRO_CLI_PATH});
    state.SetIterationTime(run.wall);
    walls.push_back(run.wall);
    floorWalls.push_back(floor.wall);
    cpus.push_back(run.cpu);
    floorCpus.push_back(floor.cpu);
  }
  state.counters["wall_ms"] = 1e3 * Median(walls);
  state.counters["floor_wall_ms"] = 1e3 * Median(floorWalls);
  state.counters["cpu_ms"] = 1e3 * Median(cpus);
  state.counters["floor_cpu_ms"] = 1e3 * Median(floorCpus);
  state.counters["cpu_above_floor_ms"] = 1e3 * (Median(cpus) - Median(floorCpus));
}

// 20 tip movements; the segment count sets the node count (44, 94, 244, 494).
void BM_Segments(benchmark::State& state) { RunScaling(state, static_cast<int>(state.range(0)), 20); }
BENCHMARK(BM_Segments)->Arg(50)->Arg(100)->Arg(250)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// 500 segments (494 nodes).
void BM_Movements(benchmark::State& state) { RunScaling(state, 500, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Movements)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
