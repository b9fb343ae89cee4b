// The head of the report: banner, file-name lines, time and date.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineState.h"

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

void WriteFileNames(EngineState& s);
void WriteAnalysisDateTime(OutputFile& report, const LocalDateTime& now);

}  // namespace tavro
