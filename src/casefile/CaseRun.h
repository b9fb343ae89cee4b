// `tavro CASE.toml`: the analysis of a case file, run in memory on the input
// model it maps onto, with the same report and plot file as the data file of
// that model gives.
#pragma once

#include <iosfwd>
#include <string>

#include "tavro/Analysis.h"

namespace tavro::casefile {

// Runs the case file `options.inputFile` (named `givenName` in problems, as
// the user gave it) and writes the report and plot file that `options`
// names. A CPT profile file in options.cptFile is taken when the case names
// none. Every problem of the case goes to `errors` and nothing is written.
// Returns the run's status: 0 to 5 as the engine's, 64 for a profile named
// twice. When the analysis ran, its results go to `results` (if given).
int RunCase(RunOptions options, const std::string& givenName, std::ostream& errors, Results* results = nullptr);

}  // namespace tavro::casefile
