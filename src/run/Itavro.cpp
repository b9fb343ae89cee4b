// The engine's exported entry point.
#include <chrono>
#include <ctime>
#include <iostream>

#include "engine/EngineState.h"
#include "run/RunSequence.h"
#include "tavro/tavro.h"

namespace tavro {

LocalDateTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace tavro

extern "C" int32_t ITAVRO(int32_t guardA, int32_t guardB) {
  if (guardA != TAVRO_GUARD_A) return tavro::kStatusWrongFirstGuard;
  if (guardB != TAVRO_GUARD_B) return tavro::kStatusStoppedByCheck;
  // The process-wide storage of the engine: values persist from one call to
  // the next, as the host expects. The state lives on the heap, held for the
  // life of the process: a 60 KB record in the program's zero pages costs a
  // page fault for every 4 KiB it is first written.
  static tavro::EngineState& state = *new tavro::EngineState();
  state.env.clock = &tavro::SystemLocalTime;
  state.env.consoleOut = &std::cout;
  state.env.consoleIn = &std::cin;
  state.env.workingDirectory.clear();
  return tavro::RunAnalysis(state);
}
