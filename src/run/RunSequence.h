// The sequence of one call: control file, report header, input, checks,
// input information, static analysis, closing the files.
#pragma once

#include <cstdint>

#include "tavro/EngineState.h"

namespace tavro {

// Runs one analysis with the environment in s.env and returns its status.
// Never throws: every failure becomes a status and one console line.
int32_t RunAnalysis(EngineState& s) noexcept;

}  // namespace tavro
