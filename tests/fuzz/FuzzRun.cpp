#include "FuzzRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tavro/tavro.h"

namespace tavro::fuzz {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Spill(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

// The scratch directory, made once per fuzzing process; the console goes to
// /dev/null so that the fuzzer's own messages stay readable.
const std::filesystem::path& Scratch() {
  static const std::filesystem::path directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::current_path(pattern);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    if (std::freopen("/dev/null", "r", stdin) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return directory;
}

bool HoldsNonNumber(const std::string& text) {
  for (const char* word : {"nan", "NAN", "NaN", "inf", "Inf"}) {
    if (text.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

void RunAndCheck(const std::string& input, const std::string& cpt) {
  const std::filesystem::path& dir = Scratch();
  Spill(dir / "input.dat", input);
  if (cpt.empty()) {
    std::filesystem::remove(dir / "profile.cpt");
  } else {
    Spill(dir / "profile.cpt", cpt);
  }
  Spill(dir / "names.dat", "1.0\nFUZZ\nFUZZ\n0\ninput.dat\ninput.out\ninput.plt\nprofile.cpt\n");
  const int32_t status = ITAVRO(TAVRO_GUARD_A, TAVRO_GUARD_B);
  if (status != 0 && status != 1 && status != 3) {
    std::fprintf(stderr, "ITAVRO returned %d\n", static_cast<int>(status));
    std::abort();
  }
  // The report holds words such as INFORMATION: look for a non-number only
  // in the plot file, which holds numbers alone, and in the report's numbers
  // through the formatter's own refusal of non-finite values.
  if (HoldsNonNumber(Slurp(dir / "input.plt"))) {
    std::fprintf(stderr, "the plot file holds a value that is not a number\n");
    std::abort();
  }
}

std::string ReadSourceFile(const char* relative) {
  return Slurp(std::filesystem::path(TAVRO_SOURCE_DIR) / relative);
}

}  // namespace tavro::fuzz
