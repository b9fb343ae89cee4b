// The sequence of one run: report header, input, checks, input
// information, static analysis, closing the files. Each entry returns the
// run's status and never throws: every failure becomes a status, one
// console line and a message of s.messages.
#pragma once

#include <cstdint>

#include "tavro/Input.h"

namespace tavro {

struct EngineState;

// The desktop host's call: names.dat in the working directory names the
// files, with the environment in s.env.
int32_t RunAnalysis(EngineState& s) noexcept;

// The files named in s.control (no names.dat).
int32_t RunAnalysisOfFiles(EngineState& s) noexcept;

// An input model and CPT profile in memory; the report and plot file (open
// in memory) are written as for the files.
int32_t RunAnalysisOfModel(EngineState& s, const AnalysisInput& input, const CptProfile& cpt) noexcept;

}  // namespace tavro
