// Arbitrary bytes as the CPT profile file of a whole run whose input data
// file switches the CPT-based methods on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string input = tavro::fuzz::ReadSourceFile("tests/fuzz/cpt_seed_input.dat");
  tavro::fuzz::RunAndCheck(input, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
