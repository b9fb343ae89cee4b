// The head of the report: banner, file-name lines, time and date.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/OutputFile.h"
#include "engine/RunControl.h"
#include "engine/RunRecord.h"

namespace tavro {

// The banner lines, written to the console and at the top of the report.
std::vector<std::string> BannerLines(const ControlFile& control);
void WriteBanner(std::ostream& console, const ControlFile& control);
void WriteBanner(OutputFile& report, const ControlFile& control);

// An absolute file name split into drive, directory (ending in the
// separator), base name and extension (with its period), each held in a
// field of fixed width (3, 256, 256, 5 characters) and then trimmed.
struct SplitFileName {
  std::string drive;
  std::string directory;
  std::string base;
  std::string extension;
};
SplitFileName SplitPath(const std::filesystem::path& absolute);

void WriteFileNames(OutputFile& out, const RunRecord& r);
void WriteAnalysisDateTime(OutputFile& report, const LocalDateTime& now);

// The whole head: banner, file names, an empty line, time and date.
void WriteReportHead(const RunRecord& r, OutputFile& out);

}  // namespace tavro
