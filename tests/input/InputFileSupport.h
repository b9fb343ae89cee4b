// Input data files for the input-model tests, built from the minimal
// English file of 21 lines (one record per line) by replacing lines.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "input/InputModel.h"

namespace tavro::test {

inline std::vector<std::string> MinimalEnglishLines() {
  return {
      "TEST PILE",
      "DESIGN OFFICE",
      "JOB 1",
      "1 1 2 0",
      "0 0 24 23 2.9E7 60 5",
      "0 0 0",
      "0 1 1 0 1 0 0",
      "1 0 0 1 0 0 0 0 0",
      "80 0",
      "0 1 0 120 32 0",
      "0 0 0 10 0 0 0 0 0 1 1 0 0 0",
      "80 1 0 125 34 0",
      "0 0 0 20 0 0 0 0 0 1 1 0 0 0",
      "0",
      "0 1",
      "0 0 0",
      "0 0",
      "0 0",
      "0",
      "0",
      "0",
  };
}

// The minimal file with line n (1-based) replaced by its text; a text may
// hold several lines separated by "\n", or none ("") to drop the line.
inline std::string MinimalEnglishFile(std::initializer_list<std::pair<int, std::string>> replacements = {}) {
  std::vector<std::string> lines = MinimalEnglishLines();
  std::vector<bool> dropped(lines.size(), false);
  for (const auto& [n, text] : replacements) {
    lines[static_cast<size_t>(n - 1)] = text;
    dropped[static_cast<size_t>(n - 1)] = text.empty();
  }
  std::string file;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!dropped[k]) file += lines[k] + "\n";
  }
  return file;
}

inline void ReadInputText(EngineState& s, const std::string& text) {
  ReadInputDataFile(s, TextLines(text, "input.dat"));
}

inline void ReadCptText(EngineState& s, const std::string& text) { ReadCptProfile(s, TextLines(text, "profile.cpt")); }

// The message of the fatal input error that reading `text` raises.
template <typename Read>
std::string RefusalOf(EngineState& s, const std::string& text, Read read) {
  try {
    read(s, text);
  } catch (const FatalInputError& error) {
    return error.what();
  }
  return "(read without error)";
}

}  // namespace tavro::test
