/*
 * Condenses engine results into summary rows, then writes them as JSON or CSV and reads the JSON
 * back. RowFromResults turns one run's Results into a CaseRow. RowJson, RowFromJson,
 * SummaryJsonText and SummaryFromJsonText carry rows through the versioned JSON summary, and
 * fields added in 1.1 are read as optional, so 1.0 files still load. SummaryCsv flattens rows into
 * columns taken as the union over all rows (methods, load points, design directions) and leaves
 * empty cells where a row lacks one. StatusCounts tallies the status words.
 */
#include "batch/Summary.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "batch/Manifest.h"
#include "results/ResultsNames.h"

namespace tavro::batch {
namespace {

using nlohmann::ordered_json;

std::string CsvField(const std::string& text) {
  // A field is quoted when it holds a comma, quote, CR or LF, or starts or ends with a blank;
  // inner quotes are doubled, so `say "hi"` becomes `"say ""hi"""`. An empty field goes out
  // unquoted.
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The methods of any row, in Method number order.
std::vector<std::pair<int32_t, std::string>> MethodColumns(const std::vector<CaseRow>& rows) {
  std::map<int32_t, std::string> methods;
  for (const CaseRow& row : rows) {
    // The map keeps the first key seen for each method number and sorts by number: rows with
    // methods {3, 1} and {1, 2} give columns 1, 2, 3.
    for (const MethodCapacity& m : row.capacities) methods.emplace(m.method, m.key);
  }
  return {methods.begin(), methods.end()};
}

// The design check's loading directions of any row, compression first, and
// the methods each answers, in Method number order.
std::vector<std::pair<std::string, std::vector<std::pair<int32_t, std::string>>>> DesignColumns(
    const std::vector<CaseRow>& rows) {
  std::vector<std::pair<std::string, std::vector<std::pair<int32_t, std::string>>>> columns;
  for (const char* loading : {"compression", "tension"}) {
    std::map<int32_t, std::string> methods;
    bool any = false;
    for (const CaseRow& row : rows) {
      for (const DesignRow& d : row.design) {
        if (d.loading != loading) continue;
        any = true;
        for (const DesignMethodRow& m : d.methods) methods.emplace(m.method, m.key);
      }
    }
    // A direction that no row answers gets no columns at all, so a compression-only batch has no
    // tension_ columns in the CSV.
    if (any) columns.emplace_back(loading, std::vector<std::pair<int32_t, std::string>>(methods.begin(), methods.end()));
  }
  return columns;
}

size_t LoadColumns(const std::vector<CaseRow>& rows) {
  size_t count = 0;
  // The longest load-settlement table sets the number of head_load/head_movement column pairs;
  // SummaryCsv pads shorter rows with empty cells.
  for (const CaseRow& row : rows) count = std::max(count, row.loadSettlement.size());
  return count;
}

// A message on one line: the report's line breaks and column padding
// become single blanks.
std::string OneLine(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    // Leading blanks and every run after the first blank are dropped, so "Pile\n   too short"
    // becomes "Pile too short"; the loop below trims a single trailing blank.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

bool SummarySchemaReads(const std::string& schema) {
  // The dot after "1" is required, so ".../10" and ".../2.0" are rejected while ".../1" and
  // ".../1.1" read.
  return schema == "tavro-batch-summary/1" || schema.starts_with("tavro-batch-summary/1.");
}

std::string StatusWord(RunStatus s) {
  switch (s) {
    case RunStatus::kCompleted: return status::kCompleted;
    case RunStatus::kStoppedByCheck: return status::kStopped;
    case RunStatus::kFatalInput: return status::kRefused;
    case RunStatus::kOutputFailure: return status::kOutputFailure;
    case RunStatus::kInternalError: return status::kInternalError;
  }
  // Reached only when `s` holds a value outside the enumerators handled above.
  return status::kInternalError;
}

CaseRow RowFromResults(const Results& results) {
  CaseRow row;
  row.status = StatusWord(results.status);
  row.units = results.unitSystem == kSi ? "si" : "english";
  for (const RunMessage& message : results.messages) {
    // Warnings that IsDesignMessage picks out are not counted. Only the first error becomes the
    // row's message, flattened by OneLine.
    if (message.severity == Severity::kWarning && !results::IsDesignMessage(message)) ++row.warnings;
    if (message.severity == Severity::kError && row.message.empty()) row.message = OneLine(message.text);
  }
  // A run that did not complete keeps only its status, units, warnings and message; its
  // penetration, capacities, design and load-settlement stay empty.
  if (results.status != RunStatus::kCompleted) return row;
  row.penetration = results.pile.embeddedLength;
  for (const MethodResult& method : results.methods) {
    // A method contributes only when it is selected and has nodes; its capacity is the total at
    // the last node.
    if (method.nodes.empty() || !method.selected) continue;
    row.capacities.push_back({method.method, method.key, method.nodes.back().total});
  }
  if (results.design) {
    row.designProblem = results.design->problem;
    for (const DesignDirection& d : results.design->directions) {
      DesignRow design;
      // loadingType 1 is tension; every other value is reported as compression.
      design.loading = d.loadingType == 1 ? "tension" : "compression";
      design.separateAnalysis = d.separateAnalysis;
      design.requiredCapacity = d.requiredCapacity;
      for (const DesignMethodAnswer& a : d.methods) {
        design.methods.push_back({a.method, a.key, a.requiredPenetration, a.utilisation});
        // Only the governing method also fills the direction's own fields. If no answer matches
        // governingMethod, `governing` stays empty and penetration and utilisation stay unset.
        if (a.method != d.governingMethod) continue;
        design.governing = a.key;
        design.penetration = a.requiredPenetration;
        design.utilisation = a.utilisation;
      }
      row.design.push_back(std::move(design));
    }
  }
  if (results.loadTransfer.computed) {
    for (const LoadSettlementPoint& point : results.loadTransfer.loadSettlement) {
      row.loadSettlement.push_back({point.headLoad, point.headMovement});
    }
  }
  return row;
}

namespace {

// An absent value is written as JSON null. OptionalOf reads both null and a missing key as
// nullopt, so a row without the key reads the same as one whose value was not reached.
ordered_json Optional(const std::optional<double>& value) { return value ? ordered_json(*value) : ordered_json(nullptr); }
std::optional<double> OptionalOf(const nlohmann::json& json, const char* key) {
  if (!json.contains(key) || json.at(key).is_null()) return std::nullopt;
  return json.at(key).get<double>();
}

ordered_json DesignJson(const std::vector<DesignRow>& rows) {
  ordered_json list = ordered_json::array();
  for (const DesignRow& d : rows) {
    ordered_json methods = ordered_json::array();
    for (const DesignMethodRow& m : d.methods) {
      methods.push_back({{"method", m.method}, {"key", m.key}, {"required_penetration", Optional(m.penetration)},
                         {"utilisation", Optional(m.utilisation)}});
    }
    list.push_back({{"loading", d.loading},
                    {"separate_analysis", d.separateAnalysis},
                    {"required_capacity", d.requiredCapacity},
                    {"governing", d.governing},
                    {"required_penetration", Optional(d.penetration)},
                    {"utilisation", Optional(d.utilisation)},
                    {"methods", methods}});
  }
  return list;
}

// Each design entry must hold loading, separate_analysis, required_capacity, governing and
// methods. at() throws nlohmann::json::exception when one is missing, and SummaryFromJsonText
// turns that into std::runtime_error.
std::vector<DesignRow> DesignOf(const nlohmann::json& list) {
  std::vector<DesignRow> rows;
  for (const auto& d : list) {
    DesignRow row{d.at("loading").get<std::string>(), d.at("separate_analysis").get<bool>(),
                  d.at("required_capacity").get<double>(), d.at("governing").get<std::string>(),
                  OptionalOf(d, "required_penetration"), OptionalOf(d, "utilisation"), {}};
    for (const auto& m : d.at("methods")) {
      row.methods.push_back({m.at("method").get<int32_t>(), m.at("key").get<std::string>(),
                             OptionalOf(m, "required_penetration"), OptionalOf(m, "utilisation")});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// ordered_json keeps insertion order, so the written summary's keys always come in this order.
// Each parameter is written as a JSON number or a string, according to p.numeric.
ordered_json RowJson(const CaseRow& row) {
  ordered_json json;
  json["name"] = row.name;
  json["status"] = row.status;
  json["message"] = row.message;
  json["warnings"] = row.warnings;
  json["units"] = row.units;
  ordered_json parameters = ordered_json::object();
  for (const Parameter& p : row.parameters) {
    parameters[p.key] = p.numeric ? ordered_json(p.number) : ordered_json(p.text);
  }
  json["parameters"] = parameters;
  json["penetration"] = Optional(row.penetration);
  ordered_json capacity = ordered_json::array();
  for (const MethodCapacity& m : row.capacities) {
    capacity.push_back({{"method", m.method}, {"key", m.key}, {"capacity", m.capacity}});
  }
  json["capacity_at_tip"] = capacity;
  ordered_json points = ordered_json::array();
  for (const HeadMovement& h : row.loadSettlement) points.push_back({{"head_load", h.load}, {"head_movement", h.movement}});
  json["load_settlement"] = points;
  json["design"] = DesignJson(row.design);
  json["design_problem"] = row.designProblem;
  json["files"] = row.files;
  json["folder"] = row.folder;
  return json;
}

CaseRow RowFromJson(const nlohmann::json& json) {
  CaseRow row;
  row.name = json.at("name").get<std::string>();
  row.status = json.at("status").get<std::string>();
  row.message = json.at("message").get<std::string>();
  row.warnings = json.at("warnings").get<int>();
  row.units = json.at("units").get<std::string>();
  for (const auto& [key, value] : json.at("parameters").items()) {
    // A numeric value keeps its number and takes its text from manifest::NumberText. A string
    // value keeps its text, and its number is 0.
    Parameter p{key, value.is_number() ? manifest::NumberText(value.get<double>()) : value.get<std::string>(),
                value.is_number(), value.is_number() ? value.get<double>() : 0.0};
    row.parameters.push_back(p);
  }
  for (const auto& m : json.at("capacity_at_tip")) {
    row.capacities.push_back({m.at("method").get<int32_t>(), m.at("key").get<std::string>(), m.at("capacity").get<double>()});
  }
  for (const auto& h : json.at("load_settlement")) {
    row.loadSettlement.push_back({h.at("head_load").get<double>(), h.at("head_movement").get<double>()});
  }
  // Rows of a 1.0 summary have no penetration and no design check.
  row.penetration = OptionalOf(json, "penetration");
  if (json.contains("design")) row.design = DesignOf(json.at("design"));
  row.designProblem = json.value("design_problem", std::string());
  row.files = json.at("files").get<std::vector<std::string>>();
  // A missing "folder" or "design_problem" reads as an empty string.
  row.folder = json.value("folder", std::string());
  return row;
}

std::string SummaryJsonText(const Summary& summary) {
  ordered_json json;
  json["schema"] = kSummarySchema;
  json["manifest"] = summary.manifest;
  json["manifest_id"] = summary.manifestId;
  json["title"] = summary.title;
  // Whether "shard" is present decides, on reading, whether "cases" is expected as well.
  if (summary.shard) {
    json["shard"] = {{"index", summary.shard->index}, {"count", summary.shard->count}};
    json["cases"] = summary.caseNames;
  }
  json["parameters"] = summary.parameterKeys;
  ordered_json rows = ordered_json::array();
  for (const CaseRow& row : summary.rows) rows.push_back(RowJson(row));
  json["rows"] = rows;
  // Written with two-space indentation and a closing newline.
  return json.dump(2) + "\n";
}

Summary SummaryFromJsonText(const std::string& text) {
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    // The schema is checked before any other field, so a 2.x summary or foreign JSON fails with a
    // message naming the schema this code writes.
    if (!SummarySchemaReads(json.at("schema").get<std::string>())) {
      throw std::runtime_error("not a batch summary (" + std::string(kSummarySchema) + ")");
    }
    Summary summary;
    summary.manifest = json.at("manifest").get<std::string>();
    summary.manifestId = json.at("manifest_id").get<std::string>();
    summary.title = json.at("title").get<std::string>();
    if (json.contains("shard")) {
      summary.shard = Shard{json.at("shard").at("index").get<int>(), json.at("shard").at("count").get<int>()};
      summary.caseNames = json.at("cases").get<std::vector<std::string>>();
    }
    summary.parameterKeys = json.at("parameters").get<std::vector<std::string>>();
    for (const auto& row : json.at("rows")) summary.rows.push_back(RowFromJson(row));
    // Parameters in the order of the summary's columns, as written.
    return summary;
  } catch (const nlohmann::json::exception& error) {
    // Parse errors, missing keys and wrong types all surface as one std::runtime_error carrying
    // the library's message.
    throw std::runtime_error(std::string("not a readable batch summary: ") + error.what());
  }
}

std::string SummaryCsv(const Summary& summary) {
  const auto methods = MethodColumns(summary.rows);
  const size_t loads = LoadColumns(summary.rows);
  std::ostringstream out;
  out << "name,status,message,warnings,units";
  for (const std::string& key : summary.parameterKeys) out << "," << CsvField(key);
  for (const auto& [number, key] : methods) out << ",capacity_" << key;
  // Each load point k (from 1) adds a head_load_k and head_movement_k pair. Each design direction
  // then adds four fixed columns and one required_penetration column per answering method.
  for (size_t k = 1; k <= loads; ++k) out << ",head_load_" << k << ",head_movement_" << k;
  const auto design = DesignColumns(summary.rows);
  for (const auto& [loading, answered] : design) {
    out << "," << loading << "_required_capacity," << loading << "_governing," << loading << "_required_penetration,"
        << loading << "_utilisation";
    for (const auto& [number, key] : answered) out << "," << loading << "_required_penetration_" << key;
  }
  out << "\n";
  for (const CaseRow& row : summary.rows) {
    out << CsvField(row.name) << "," << row.status << "," << CsvField(row.message) << "," << row.warnings << ","
        << row.units;
    for (const std::string& key : summary.parameterKeys) {
      const auto p = std::find_if(row.parameters.begin(), row.parameters.end(),
                                  [&](const Parameter& q) { return q.key == key; });
      // A parameter the row lacks leaves an empty cell, so every row has as many cells as the
      // header.
      out << "," << (p == row.parameters.end() ? "" : CsvField(p->text));
    }
    for (const auto& [number, key] : methods) {
      const auto wanted = number;  // a lambda may not capture a structured binding in every compiler
      const auto m = std::find_if(row.capacities.begin(), row.capacities.end(),
                                  [&](const MethodCapacity& c) { return c.method == wanted; });
      // Capacities are matched by method number, not key; a method the row did not compute leaves
      // an empty cell.
      out << "," << (m == row.capacities.end() ? "" : manifest::NumberText(m->capacity));
    }
    for (size_t k = 0; k < loads; ++k) {
      if (k < row.loadSettlement.size()) {
        out << "," << manifest::NumberText(row.loadSettlement[k].load) << ","
            << manifest::NumberText(row.loadSettlement[k].movement);
      } else {
        // A shorter table gets two empty cells for each missing point: with 3 load columns and 1
        // point, the row writes ",L,M,,,,".
        out << ",,";
      }
    }
    const auto number = [](const std::optional<double>& value) { return value ? manifest::NumberText(*value) : ""; };
    for (const auto& [loading, answered] : design) {
      const auto wantedLoading = loading;  // a lambda may not capture a structured binding in every compiler
      const auto d = std::find_if(row.design.begin(), row.design.end(),
                                  [&](const DesignRow& r) { return r.loading == wantedLoading; });
      if (d == row.design.end()) {
        // For a direction this row lacks, 4 + answered.size() commas open that many empty cells.
        // With two answering methods that is six commas, matching the header's six columns.
        out << std::string(4 + answered.size(), ',');
        continue;
      }
      out << "," << manifest::NumberText(d->requiredCapacity) << "," << d->governing << "," << number(d->penetration) << ","
          << number(d->utilisation);
      for (const auto& [method, key] : answered) {
        const auto wanted = method;  // a lambda may not capture a structured binding in every compiler
        const auto m = std::find_if(d->methods.begin(), d->methods.end(),
                                    [&](const DesignMethodRow& a) { return a.method == wanted; });
        // The cell is empty when the method did not answer in this row or its required penetration
        // was not reached.
        out << "," << (m == d->methods.end() ? "" : number(m->penetration));
      }
    }
    out << "\n";
  }
  return out.str();
}

std::vector<std::pair<std::string, int>> StatusCounts(const std::vector<CaseRow>& rows) {
  std::vector<std::pair<std::string, int>> counts;
  for (const CaseRow& row : rows) {
    // A linear search keeps the order in which words first appear: completed, crashed, completed
    // gives [(completed, 2), (crashed, 1)].
    auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == row.status; });
    if (found == counts.end()) {
      counts.emplace_back(row.status, 1);
    } else {
      ++found->second;
    }
  }
  return counts;
}

}  // namespace tavro::batch
