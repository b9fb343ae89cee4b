#include "batch/Summary.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "batch/Manifest.h"

namespace tavro::batch {
namespace {

using nlohmann::ordered_json;

std::string CsvField(const std::string& text) {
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
    for (const MethodCapacity& m : row.capacities) methods.emplace(m.method, m.key);
  }
  return {methods.begin(), methods.end()};
}

size_t LoadColumns(const std::vector<CaseRow>& rows) {
  size_t count = 0;
  for (const CaseRow& row : rows) count = std::max(count, row.loadSettlement.size());
  return count;
}

// A message on one line: the report's line breaks and column padding
// become single blanks.
std::string OneLine(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string StatusWord(RunStatus s) {
  switch (s) {
    case RunStatus::kCompleted: return status::kCompleted;
    case RunStatus::kStoppedByCheck: return status::kStopped;
    case RunStatus::kFatalInput: return status::kRefused;
    case RunStatus::kOutputFailure: return status::kOutputFailure;
    case RunStatus::kInternalError: return status::kInternalError;
  }
  return status::kInternalError;
}

CaseRow RowFromResults(const Results& results) {
  CaseRow row;
  row.status = StatusWord(results.status);
  row.units = results.unitSystem == kSi ? "si" : "english";
  for (const RunMessage& message : results.messages) {
    if (message.severity == Severity::kWarning) ++row.warnings;
    if (message.severity == Severity::kError && row.message.empty()) row.message = OneLine(message.text);
  }
  if (results.status != RunStatus::kCompleted) return row;
  for (const MethodResult& method : results.methods) {
    if (method.nodes.empty()) continue;
    row.capacities.push_back({method.method, method.key, method.nodes.back().total});
  }
  if (results.loadTransfer.computed) {
    for (const LoadSettlementPoint& point : results.loadTransfer.loadSettlement) {
      row.loadSettlement.push_back({point.headLoad, point.headMovement});
    }
  }
  return row;
}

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
  ordered_json capacity = ordered_json::array();
  for (const MethodCapacity& m : row.capacities) {
    capacity.push_back({{"method", m.method}, {"key", m.key}, {"capacity", m.capacity}});
  }
  json["capacity_at_tip"] = capacity;
  ordered_json points = ordered_json::array();
  for (const HeadMovement& h : row.loadSettlement) points.push_back({{"head_load", h.load}, {"head_movement", h.movement}});
  json["load_settlement"] = points;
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
  row.files = json.at("files").get<std::vector<std::string>>();
  row.folder = json.value("folder", std::string());
  return row;
}

std::string SummaryJsonText(const Summary& summary) {
  ordered_json json;
  json["schema"] = kSummarySchema;
  json["manifest"] = summary.manifest;
  json["manifest_id"] = summary.manifestId;
  json["title"] = summary.title;
  if (summary.shard) {
    json["shard"] = {{"index", summary.shard->index}, {"count", summary.shard->count}};
    json["cases"] = summary.caseNames;
  }
  json["parameters"] = summary.parameterKeys;
  ordered_json rows = ordered_json::array();
  for (const CaseRow& row : summary.rows) rows.push_back(RowJson(row));
  json["rows"] = rows;
  return json.dump(2) + "\n";
}

Summary SummaryFromJsonText(const std::string& text) {
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    if (json.at("schema").get<std::string>() != kSummarySchema) {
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
  for (size_t k = 1; k <= loads; ++k) out << ",head_load_" << k << ",head_movement_" << k;
  out << "\n";
  for (const CaseRow& row : summary.rows) {
    out << CsvField(row.name) << "," << row.status << "," << CsvField(row.message) << "," << row.warnings << ","
        << row.units;
    for (const std::string& key : summary.parameterKeys) {
      const auto p = std::find_if(row.parameters.begin(), row.parameters.end(),
                                  [&](const Parameter& q) { return q.key == key; });
      out << "," << (p == row.parameters.end() ? "" : CsvField(p->text));
    }
    for (const auto& [number, key] : methods) {
      const auto wanted = number;  // a lambda may not capture a structured binding in every compiler
      const auto m = std::find_if(row.capacities.begin(), row.capacities.end(),
                                  [&](const MethodCapacity& c) { return c.method == wanted; });
      out << "," << (m == row.capacities.end() ? "" : manifest::NumberText(m->capacity));
    }
    for (size_t k = 0; k < loads; ++k) {
      if (k < row.loadSettlement.size()) {
        out << "," << manifest::NumberText(row.loadSettlement[k].load) << ","
            << manifest::NumberText(row.loadSettlement[k].movement);
      } else {
        out << ",,";
      }
    }
    out << "\n";
  }
  return out.str();
}

std::vector<std::pair<std::string, int>> StatusCounts(const std::vector<CaseRow>& rows) {
  std::vector<std::pair<std::string, int>> counts;
  for (const CaseRow& row : rows) {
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
