// Whole runs of the engine for the fuzzers: a scratch directory holding
// names.dat, the input data file and the CPT profile file; every run goes
// through ITAVRO with the process-wide storage, as the host's calls do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavro::fuzz {

// Runs one analysis of `input` with the CPT profile `cpt` (no CPT file when
// empty) and aborts when the engine breaks one of its promises: a status
// other than 0, 1 or 3, or a report or plot file holding a value that is not
// a number.
void RunAndCheck(const std::string& input, const std::string& cpt);

// A file of the source tree (the seed input of the CPT fuzzer).
std::string ReadSourceFile(const char* relative);

}  // namespace tavro::fuzz
