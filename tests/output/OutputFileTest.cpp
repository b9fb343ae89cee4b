#include <gtest/gtest.h>

#include <string>

#include "SharedTestSupport.h"
#include "engine/OutputFile.h"

namespace tavro::test {
namespace {

// Lines of every length a report holds and far longer ones, over many
// blocks: the file holds them all, in order, each ended by one newline.
TEST(OutputFile, KeepsEveryLineInOrderAcrossBlocksAndLongLines) {
  TempDir dir;
  OutputFile file;
  file.Open(dir / "lines.out", "lines.out");
  std::string expected;
  for (int i = 0; i < 6000; ++i) {
    const size_t length = i % 500 == 7 ? 5000 + static_cast<size_t>(i) : static_cast<size_t>(i % 131);
    const std::string line(length, static_cast<char>('a' + i % 26));
    file.Write(line);
    expected += line + "\n";
  }
  file.Blank(2);
  expected += "\n\n";
  file.Close();
  EXPECT_EQ(ReadFile(dir / "lines.out"), expected);
}

}  // namespace
}  // namespace tavro::test
