// The design check: from the capacities of a completed run, the capacity a
// design load asks for, the penetration at which each method reaches it,
// and the penetration that governs. A room over the engine: it reads the
// results of a run and never the engine's state.
#pragma once

#include "tavro/Analysis.h"

namespace tavro::design {

// Answers input.design into results.design, with its lines on the console
// that `options` names and in the results' messages. A load in the loading
// direction the run did not compute is answered from a second analysis of
// the same input in that direction, in memory.
void AnswerDesign(Results& results, const AnalysisInput& input, const CptProfile& cpt, const RunOptions& options);

}  // namespace tavro::design
