#include "batch/SweepChart.h"

#include <algorithm>
#include <map>
#include <set>

#include "casefile/CaseKeys.h"

namespace tavro::batch {
namespace {

const Parameter* Find(const CaseRow& row, const std::string& key) {
  for (const Parameter& p : row.parameters) {
    if (p.key == key) return &p;
  }
  return nullptr;
}

// The parameter along the axis: a penetration or length when swept as a
// number, otherwise the numeric parameter with the most distinct values
// (the first such in the summary's order).
std::optional<std::string> AxisKey(const Summary& summary, const std::vector<const CaseRow*>& rows) {
  std::map<std::string, std::set<double>> values;
  for (const std::string& key : summary.parameterKeys) {
    bool numeric = true;
    for (const CaseRow* row : rows) {
      const Parameter* p = Find(*row, key);
      if (p == nullptr || !p->numeric) {
        numeric = false;
        break;
      }
      values[key].insert(p->number);
    }
    if (!numeric) values.erase(key);
  }
  for (const char* preferred : {"pile.penetration", "pile.total_length"}) {
    if (values.count(preferred) > 0 && values[preferred].size() > 1) return std::string(preferred);
  }
  std::optional<std::string> best;
  size_t most = 1;
  for (const std::string& key : summary.parameterKeys) {
    if (values.count(key) > 0 && values[key].size() > most) {
      best = key;
      most = values[key].size();
    }
  }
  return best;
}

}  // namespace

std::string ParameterUnit(const std::string& key, const std::string& units) {
  std::string unitKey = key;
  if (key == kWallThicknessKey) unitKey = "pile.outside_diameter";
  if (key == kPenetrationKey) unitKey = "pile.total_length";
  const size_t dot = unitKey.find('.');
  if (dot == std::string::npos || units.empty()) return {};
  const casefile::CaseKey* found = casefile::FindKey(unitKey.substr(0, dot), unitKey.substr(dot + 1));
  return found == nullptr ? std::string() : std::string(found->Unit(units == "si" ? kSi : kEnglish));
}

std::string ParameterLabel(const std::string& key, const std::string& text, const std::string& units) {
  std::string name = key;
  if (key.rfind("pile.", 0) == 0) {
    name = key.substr(5);
    std::replace(name.begin(), name.end(), '_', ' ');
  }
  const std::string unit = ParameterUnit(key, units);
  return name + " " + text + (unit.empty() ? "" : " " + unit);
}

std::optional<SweepChartData> CapacitySweep(const Summary& summary) {
  std::vector<const CaseRow*> rows;
  for (const CaseRow& row : summary.rows) {
    if (row.status == status::kCompleted && !row.capacities.empty()) rows.push_back(&row);
  }
  if (rows.empty()) return std::nullopt;
  for (const CaseRow* row : rows) {
    if (row->units != rows.front()->units) return std::nullopt;
  }
  const auto axis = AxisKey(summary, rows);
  if (!axis) return std::nullopt;

  SweepChartData data;
  data.xKey = *axis;
  data.units = rows.front()->units;
  std::map<int32_t, std::string> methods;
  for (const CaseRow* row : rows) {
    for (const MethodCapacity& m : row->capacities) methods.emplace(m.method, m.key);
  }
  for (const auto& [method, key] : methods) {
    SweepPanel panel{method, key, {}};
    // Lines in the order their first case comes in the summary.
    std::vector<std::string> order;
    std::map<std::string, SweepLine> lines;
    for (const CaseRow* row : rows) {
      const auto wanted = method;  // a lambda may not capture a structured binding in every compiler
      const auto capacity = std::find_if(row->capacities.begin(), row->capacities.end(),
                                         [&](const MethodCapacity& c) { return c.method == wanted; });
      if (capacity == row->capacities.end()) continue;
      std::string label;
      for (const Parameter& p : row->parameters) {
        if (p.key == data.xKey) continue;
        label += (label.empty() ? "" : ", ") + ParameterLabel(p.key, p.text, data.units);
      }
      if (lines.count(label) == 0) order.push_back(label);
      SweepLine& line = lines[label];
      line.label = label;
      line.points.emplace_back(Find(*row, data.xKey)->number, capacity->capacity);
    }
    for (const std::string& label : order) {
      SweepLine line = lines[label];
      std::stable_sort(line.points.begin(), line.points.end());
      panel.lines.push_back(std::move(line));
    }
    data.panels.push_back(std::move(panel));
  }
  return data;
}

}  // namespace tavro::batch
