// Speed of the load-transfer solution on the largest pile a valid input can
// describe: 500 elements, 20 tip movements, every element iterating.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/EngineState.h"
#include "settlement/LoadSettlement.h"
#include "settlement/LoadTransferSolution.h"
#include "settlement/TzCurves.h"

namespace tavro {
namespace {

constexpr int kElements = 500;
constexpr int kMovements = 20;

// English: a 24 in pipe pile embedded 499 ft in 1 ft increments (500 nodes,
// 500 results rows), alternating clay and sand layers of 50 ft with their
// own peak movements and residual ratios, and a list of 20 tip movements.
std::unique_ptr<EngineState> LargestPile() {
  auto state = std::make_unique<EngineState>();
  EngineState& s = *state;
  WorkingInput& in = s.input;
  in.unitSystem = 1;
  in.outsideDiameter = 24;
  in.insideDiameter = 23;
  in.elasticModulus = 29e6;
  in.crossSectionArea = 36.9;
  in.sectionArea = 36.9;
  in.outsideDiameterWorking = 24;
  in.insideDiameterWorking = 23;
  in.totalLength = 499;
  in.stickupLength = 10;
  in.embeddedLength = 489;
  in.lengthIncrement = 1;
  in.loadTransferMethod = 4;

  const int layers = 11;
  in.layerCount = 2 * layers;
  for (int i = 1; i <= layers; ++i) {
    const bool clay = i % 2 == 1;
    for (const int r : {2 * i - 1, 2 * i}) {
      SoilLayer& row = in.soil(r);
      row.depth = 50.0 * (r == 2 * i - 1 ? i - 1 : i);
      row.soilType = clay ? 2 : 1;
      row.frictionAngle = clay ? 0 : 30 + i * 0.5;
      row.tzParamB = clay ? 0.1 : 0.2;
      row.tzParamC = clay ? 0.8 : 0;
    }
  }

  s.seg.nodeCount = kElements;
  for (int i = 1; i <= kElements; ++i) {
    s.transfer.unitSide(i) = 0.2 + 0.004 * i;  // ksf
    s.transfer.tip(i) = 800;                     // kip
  }
  s.capacity.resultRowCount = kElements;

  in.settlementListSwitch = 1;
  in.settlementCount = kMovements;
  for (int m = 1; m <= kMovements; ++m) in.settlementList(m) = 0.01 * m * m;

  s.report.OpenInMemory();
  s.plot.OpenInMemory();
  return state;
}

void BM_SolveTwentyTipMovements(benchmark::State& bench) {
  auto state = LargestPile();
  EngineState& s = *state;
  BuildSolutionCurves(s, kElements);
  BuildSectionTable(s);
  BuildTipCurve(s, s.curves.curves(kElements - 1).frictionAngle);
  const PileModel pile = BuildPileModel(s, kElements);
  for (auto _ : bench) {
    s.plot.OpenInMemory();
    for (int m = 1; m <= kMovements; ++m) {
      benchmark::DoNotOptimize(SolveForTipMovement(s, pile, s.input.settlementList(m)));
    }
  }
}
BENCHMARK(BM_SolveTwentyTipMovements)->Unit(benchmark::kMillisecond);

// The same solutions without the element lines of the plot file: the
// arithmetic of the element iterations alone.
void BM_SolvePileOnly(benchmark::State& bench) {
  auto state = LargestPile();
  EngineState& s = *state;
  BuildSolutionCurves(s, kElements);
  BuildSectionTable(s);
  BuildTipCurve(s, s.curves.curves(kElements - 1).frictionAngle);
  const PileModel pile = BuildPileModel(s, kElements);
  std::vector<ElementResult> results;
  for (auto _ : bench) {
    for (int m = 1; m <= kMovements; ++m) {
      benchmark::DoNotOptimize(SolvePile(pile, s.input.settlementList(m), results));
    }
  }
  // The case is meant to make every element iterate: report the fewest and
  // the mean trial movements per element over the 20 solutions.
  int fewest = kMaxElementIterations;
  double total = 0;
  for (int m = 1; m <= kMovements; ++m) {
    SolvePile(pile, s.input.settlementList(m), results);
    for (const ElementResult& r : results) {
      fewest = std::min(fewest, r.iterations);
      total += r.iterations;
    }
  }
  bench.counters["fewest_iterations"] = fewest;
  bench.counters["mean_iterations"] = total / (kMovements * kElements);
  if (fewest < 2) bench.SkipWithError("an element converged on its first trial");
}
BENCHMARK(BM_SolvePileOnly)->Unit(benchmark::kMillisecond);

void BM_RunLoadSettlement(benchmark::State& bench) {
  auto state = LargestPile();
  EngineState& s = *state;
  for (auto _ : bench) {
    s.report.OpenInMemory();
    s.plot.OpenInMemory();
    RunLoadSettlement(s);
    benchmark::DoNotOptimize(s.loadSettlement.rows(kMovements).topLoad);
  }
}
BENCHMARK(BM_RunLoadSettlement)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro
