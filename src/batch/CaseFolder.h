// A case's own folder under the batch's output folder, and the run of one
// case in it (done in a process of its own, `tavro batch run-one FOLDER`,
// so that a crash or a hang of one case touches no other).
//
//   case.toml   the case file, as resolved from the manifest
//   case.out    the report, case.plt the plot data file
//   case.json   the results document, case.html the results page
//   row.json    the case's row of the summary, from its results record
//   run.log     what the run wrote on its console
//   done        written last by the batch: the hash of the case's inputs
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "batch/Summary.h"

namespace tavro::batch {

inline constexpr const char* kCaseFile = "case.toml";
inline constexpr const char* kRowFile = "row.json";
inline constexpr const char* kLogFile = "run.log";
inline constexpr const char* kDoneFile = "done";
inline constexpr const char* kCasesFolder = "cases";

// Runs the case file of `folder`, writes its report, plot file and results
// files (as `tavro case.toml` does), then its row (whole, under a temporary
// name renamed into place).
// Returns the engine's status (0 to 5); 4 when the row cannot be written.
int RunCaseFolder(const std::filesystem::path& folder);

// Ends this process when the batch that started it ends (killed, say):
// a case's process never outlives its batch.
void EndWithTheBatch();

// The row that a finished run left, when its marker holds `hash` and every
// file it names is there; nullopt otherwise (the case runs again).
std::optional<CaseRow> FinishedRow(const std::filesystem::path& folder, const std::string& hash);

// The row a run left in its folder, whatever its marker; nullopt when there
// is none or it cannot be read.
std::optional<CaseRow> ReadRow(const std::filesystem::path& folder);

// Writes `text` to `path` whole or not at all. Returns false when it cannot.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& text);

}  // namespace tavro::batch
