// Speed of the report's fixed fields: the fixed-point and exponent fields
// of the report and plot file, one line at a time, on values of the sizes
// a run prints (penetrations, forces, stresses, small movements).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "output/FieldFormat.h"

namespace tavro {
namespace {

// Values spread over the decades a report shows, both signs, some zeros.
std::vector<double> SampleValues() {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> decade(-5, 5);
  std::vector<double> values(4096);
  for (size_t i = 0; i < values.size(); ++i) {
    const double magnitude = std::pow(10.0, decade(random));
    values[i] = i % 17 == 0 ? 0.0 : i % 5 == 0 ? -magnitude : magnitude;
  }
  return values;
}

// A capacity-curve line of the plot file: five fixed-point fields.
void BM_FixedLine(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    Line line;
    line.X(5).F(values[i], 7, 2).F(values[i + 1], 8, 1).F(values[i + 2], 8, 1).F(values[i + 3], 9, 1).F(values[i + 4], 9, 3);
    benchmark::DoNotOptimize(line.view().data());
    i = (i + 5) % (values.size() - 5);
  }
  state.SetItemsProcessed(5 * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FixedLine);

// A load-transfer curve line: exponent fields.
void BM_ExponentLine(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  size_t i = 0;
  for (auto _ : state) {
    Line line;
    line.X(31).E(values[i], 16, 4).E(values[i + 1], 16, 4).E(values[i + 2], 10, 3);
    benchmark::DoNotOptimize(line.view().data());
    i = (i + 3) % (values.size() - 3);
  }
  state.SetItemsProcessed(3 * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ExponentLine);

}  // namespace
}  // namespace tavro
