// Files as a Windows host or an editor writes them read as a user expects:
// CR LF line ends, tabs between values, no final line end, a Ctrl-Z at the
// end, titles longer than their field and holding bytes outside ASCII.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace tavro {
namespace {

using test::ReadFile;
using test::RunInputText;
using test::SourcePath;
using test::SplitLines;

std::string Join(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? separator : "") + lines[i];
  return text;
}

TEST(HostFiles, AWindowsFileReportsAsItsUnixTwin) {
  std::vector<std::string> lines = SplitLines(ReadFile(SourcePath("examples/english_pipe.dat")));
  // A long title with Latin-1 and UTF-8 letters: its bytes are kept, the
  // first 72 characters read.
  lines[0] = "PILE \xE9 \xC3\xA9 " + std::string(80, 'X');
  const std::string unix = Join(lines, "\n") + "\n";
  std::vector<std::string> windowsLines = lines;
  for (size_t i = 3; i < windowsLines.size(); ++i) {
    for (char& c : windowsLines[i]) {
      if (c == ' ') c = '\t';
    }
  }
  const std::string windows = Join(windowsLines, "\r\n") + "\x1a";

  const test::RunResult fromUnix = RunInputText(unix);
  const test::RunResult fromWindows = RunInputText(windows);
  ASSERT_EQ(fromUnix.status, 0) << fromUnix.console;
  ASSERT_EQ(fromWindows.status, 0) << fromWindows.console;
  EXPECT_EQ(fromWindows.report, fromUnix.report);
  EXPECT_EQ(fromWindows.plot, fromUnix.plot);
  // The echo prints the first 70 characters of the title.
  const std::string expectedTitle = "          PILE \xE9 \xC3\xA9 " + std::string(70 - 10, 'X');
  EXPECT_NE(fromUnix.report.find("\n" + expectedTitle + "\n"), std::string::npos);
}

TEST(HostFiles, ABinaryFileIsRefusedAsNotText) {
  std::string binary = ReadFile(SourcePath("examples/english_pipe.dat"));
  binary[40] = '\0';
  const test::RunResult run = RunInputText(binary);
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.console.find(" FATAL INPUT ERROR - input.dat: not a text file"), std::string::npos) << run.console;
}

}  // namespace
}  // namespace tavro
