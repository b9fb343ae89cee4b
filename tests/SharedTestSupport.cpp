/*
 * Implements the test helpers that need no engine: scratch directories, whole-file reads and
 * writes, comparison with golden files, and runs of the tavro command line. TempDir creates a
 * unique directory with mkdtemp and deletes the whole tree when destroyed. MatchesGolden finds
 * golden files in the source tree through SourcePath. It either rewrites them, or compares line by
 * line and then byte by byte to catch differences in line ends.
 */
#include "SharedTestSupport.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavro::test {

LocalDateTime FixedClock() { return LocalDateTime{2026, 3, 7, 9, 5, 31}; }

TempDir::TempDir() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "tavro-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Errors are swallowed because a destructor must not throw.
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
  // A missing or unreadable file reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

// A final newline adds no empty line, so "a\nb\n" and "a\nb" both give two lines. Empty lines in
// between are kept, an empty text gives none, and a '\r' stays in its line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

std::filesystem::path SourcePath(const std::string& relative) {
  return std::filesystem::path(TAVRO_SOURCE_DIR) / relative;
}

std::string MaskWorkDir(const std::string& report, const std::filesystem::path& dir) {
  // Only the directory followed by '/' is replaced. The search restarts after the inserted text,
  // so that text is never matched again.
  const std::string from = dir.string() + "/";
  const std::string to = "@WORKDIR@/";
  std::string text = report;
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& goldenPath) {
  const std::filesystem::path path = SourcePath(goldenPath);
  const char* update = std::getenv("TAVRO_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites the file, and the assertion then passes whatever was
  // written.
  if (update != nullptr && std::string(update) == "1") {
    WriteFile(path, actual);
    return ::testing::AssertionSuccess() << "rewrote " << goldenPath;
  }
  if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << "no golden file " << goldenPath;
  const std::vector<std::string> expected = SplitLines(ReadFile(path));
  const std::vector<std::string> got = SplitLines(actual);
  const size_t common = std::min(expected.size(), got.size());
  for (size_t i = 0; i < common; ++i) {
    if (expected[i] != got[i]) {
      return ::testing::AssertionFailure() << goldenPath << " line " << (i + 1) << "\n  expected: [" << expected[i]
                                           << "]\n  actual:   [" << got[i] << "]";
    }
  }
  // Reached only when one list of lines is a prefix of the other.
  if (expected.size() != got.size()) {
    return ::testing::AssertionFailure() << goldenPath << ": expected " << expected.size() << " lines, got "
                                         << got.size();
  }
  // The lines are all equal but the texts are not, which means a difference SplitLines hides, such
  // as a missing final newline.
  if (ReadFile(path) != actual) return ::testing::AssertionFailure() << goldenPath << ": line ends differ";
  return ::testing::AssertionSuccess();
}

CommandResult RunTavro(const std::filesystem::path& directory, const std::string& arguments) {
  const std::string command =
      "cd '" + directory.string() + "' && '" + TAVRO_CLI_PATH + "' " + arguments + " </dev/null 2>&1";
  CommandResult result;
  std::FILE* pipe = popen(command.c_str(), "r");
  // If popen fails, the result keeps exitCode -1 and an empty output.
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  // A command ended by a signal reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace tavro::test
