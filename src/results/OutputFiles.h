// Which results files a run writes and where, and the writing itself: each
// file is rendered in memory, written under a temporary name in its own
// directory and renamed into place, so a reader never sees half a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tavro/Results.h"

namespace tavro::results {

// The results files asked for beside the report and the plot file. An empty
// path puts the file beside the input: INPUT with .json or .html, and the
// folders INPUT-csv and INPUT-svg (INPUT without its extension).
struct OutputRequest {
  bool json = true;
  bool html = true;
  bool csv = false;
  bool svg = false;
  std::filesystem::path jsonFile;
  std::filesystem::path htmlFile;
  std::filesystem::path csvDir;
  std::filesystem::path svgDir;
};

// One file to write, with its contents.
struct OutputFile {
  std::filesystem::path path;
  std::string contents;
};

// Every file the request asks for, rendered from the results, with its
// absolute path. A run that did not complete gets the short JSON document,
// the page that says why, messages.csv alone and no chart.
std::vector<OutputFile> RenderRunOutputs(const Results& results, const OutputRequest& request,
                                         const std::filesystem::path& inputFile);

struct OutputOutcome {
  std::vector<std::filesystem::path> written;
  std::vector<std::string> errors;  // "cannot write FILE: reason", one per file not written
  bool ok() const { return errors.empty(); }
};

// Renders and writes the files; a file that cannot be written is left as it
// was (no temporary file stays behind) and named in the errors.
OutputOutcome WriteRunOutputs(const Results& results, const OutputRequest& request,
                              const std::filesystem::path& inputFile);

// Writes `contents` to `path` whole or not at all (temporary name, rename).
// Creates the parent directory if it is missing. Returns an empty string or
// the reason it failed.
std::string WriteWhole(const std::filesystem::path& path, const std::string& contents);

}  // namespace tavro::results
