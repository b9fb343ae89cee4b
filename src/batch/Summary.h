// The summary of a batch: one row per case with its status, the varied
// parameters, the ultimate capacity at the pile tip by every computed
// method and the head movement at each load of the load-settlement table;
// as CSV, as JSON, and as an HTML page. docs/batch.md lists the columns
// and their units.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/Manifest.h"
#include "batch/Shards.h"
#include "tavro/Results.h"

namespace tavro::batch {

// The status words of a case.
namespace status {
inline constexpr const char* kCompleted = "completed";
inline constexpr const char* kStopped = "stopped";           // a check of the engine stopped the run (status 1)
inline constexpr const char* kRefused = "refused";           // the case's input cannot be used (status 3)
inline constexpr const char* kOutputFailure = "output-failure";  // a file could not be written (status 4)
inline constexpr const char* kInternalError = "internal-error";  // a fault of the engine (status 5)
inline constexpr const char* kCrashed = "crashed";           // the case's process ended abnormally
inline constexpr const char* kTimedOut = "timed-out";        // stopped at the time limit
inline constexpr const char* kNotRun = "not-run";            // the batch was interrupted before it ran
inline constexpr const char* kMissing = "missing";           // no shard's summary holds it (merge)
}  // namespace status

struct MethodCapacity {
  int32_t method = 0;
  std::string key;  // "api", "fhwa", ...
  double capacity = 0;  // at the pile tip: results.FindMethod(m)->nodes.back().total
};

// The design check of a completed case in one loading direction.
struct DesignMethodRow {
  int32_t method = 0;
  std::string key;
  std::optional<double> penetration;  // the method's required penetration; none: not reached
  std::optional<double> utilisation;  // at the pile tip
};
struct DesignRow {
  std::string loading;            // "compression", "tension"
  bool separateAnalysis = false;  // answered from a second analysis, not the capacities of the row
  double requiredCapacity = 0;
  std::string governing;              // the governing method's key
  std::optional<double> penetration;  // its required penetration; none: not reached
  std::optional<double> utilisation;  // its utilisation at the pile tip
  std::vector<DesignMethodRow> methods;
};

struct HeadMovement {
  double load = 0;      // head load of the load-settlement table
  double movement = 0;  // head movement under it
};

struct CaseRow {
  std::string name;
  std::string status;
  std::string message;  // why a case did not complete
  int warnings = 0;     // warnings of a completed run (its report lists them)
  std::string units;    // "si" or "english"; empty when the case was not read
  std::vector<Parameter> parameters;
  std::optional<double> penetration;       // the embedded length of a completed case
  std::vector<MethodCapacity> capacities;  // the computed and selected methods, in Method number order
  std::vector<HeadMovement> loadSettlement;
  std::vector<DesignRow> design;  // the design check's answer, compression first
  std::string designProblem;      // why the case's design check is not answered

  std::vector<std::string> files;  // written in the case's folder
  std::string folder;              // the case's folder, relative to the summary's
};

// The row of a finished run, from its results record.
CaseRow RowFromResults(const Results& results);
// The status word of an engine status (0 to 5).
std::string StatusWord(RunStatus status);

nlohmann::ordered_json RowJson(const CaseRow& row);
CaseRow RowFromJson(const nlohmann::json& json);  // throws nlohmann::json::exception

struct Summary {
  std::string manifest;  // the manifest's file name
  std::string manifestId;
  std::string title;
  std::vector<std::string> parameterKeys;
  std::optional<Shard> shard;  // a shard's summary: its rows, and every case's name
  std::vector<std::string> caseNames;
  std::vector<CaseRow> rows;  // in the manifest's order
};

// "tavro-batch-summary/MAJOR.MINOR"; a minor version only adds fields (1.1:
// the design check and the penetration of each row), and every 1.x reads.
inline constexpr const char* kSummarySchema = "tavro-batch-summary/1.1";

// Whether a summary of `schema` reads as this one: every 1.x.
bool SummarySchemaReads(const std::string& schema);

std::string SummaryJsonText(const Summary& summary);
Summary SummaryFromJsonText(const std::string& text);  // throws std::runtime_error
std::string SummaryCsv(const Summary& summary);
// The page: counts, the required penetration of the design check, charts of
// capacity against a swept parameter, and the table linking each case's own
// page.
std::string SummaryPage(const Summary& summary);

// Counts by status word, in the order the words first appear.
std::vector<std::pair<std::string, int>> StatusCounts(const std::vector<CaseRow>& rows);

}  // namespace tavro::batch
