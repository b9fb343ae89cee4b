// Arbitrary bytes as the input data file of a whole run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavro::fuzz::RunAndCheck(std::string(reinterpret_cast<const char*>(data), size), std::string());
  return 0;
}
