// Results records filled by hand for the writers' tests: a completed run
// shaped like an open-ended pipe pile in sand over clay (two methods, LRFD
// factors on one, the load-transfer curves, a warning tied to a method), and
// a run refused for its input.
#pragma once

#include "tavro/Results.h"

namespace tavro::test {

// A completed run in `unitSystem` (kEnglish or kSi). Its title and one
// message hold characters that markup and CSV must escape.
Results CompletedResults(int unitSystem = kEnglish);

// The completed run of an HP 14x73 H-pile under a water table, with a design
// check answered: in compression (FHWA reaches the required capacity below
// a dip, API RP 2A falls short and governs) and in tension from a second
// analysis.
Results DesignResults(int unitSystem = kEnglish);

// A run stopped by a fatal input error, with its one message.
Results FailedResults();

}  // namespace tavro::test
