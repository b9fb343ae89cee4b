// Run control: the control file of one call and the outside world a run
// talks to (clock, console, working directory).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "tavro/LocalDateTime.h"

namespace tavro {

// The lines of names.dat. File names are held without trailing blanks.
struct ControlFile {
  std::string versionText;  // 12 characters, blank padded
  std::string identification1;
  std::string identification2;
  int32_t identificationNumber = 0;
  std::string inputFileName;
  std::string reportFileName;
  std::string plotFileName;
  std::string cptFileName;
};

// What a run needs from outside the engine. ITAVRO uses the real clock, the
// process console and the current directory; tests substitute their own.
struct RunEnvironment {
  std::function<LocalDateTime()> clock;
  std::ostream* consoleOut = nullptr;
  std::istream* consoleIn = nullptr;
  std::filesystem::path workingDirectory;  // empty: the process's current directory
};

LocalDateTime SystemLocalTime();

}  // namespace tavro
