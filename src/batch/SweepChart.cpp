/*
 * Builds what the summary page charts from a Summary, using only the cases that qualify.
 * CapacitySweep takes completed cases with capacities, picks one numeric parameter as the axis,
 * and gives one panel per method with one line per combination of the other parameters.
 * RequiredPenetrationSweep takes completed cases that answered the design check, groups them by
 * their parameters other than penetration, and marks each group's deepest case and its least
 * penetrating case that carries the load. The name, unit and label helpers turn parameter keys
 * into reader text, both here and on the page. Both builders return nothing when no case qualifies
 * or the qualifying cases mix units, and their results point into the Summary's rows, so the
 * Summary must outlive them.
 */
#include "batch/SweepChart.h"

#include <algorithm>
#include <map>
#include <set>

#include "batch/Manifest.h"
#include "casefile/CaseKeys.h"

namespace tavro::batch {
namespace {

// Searches only the row's own parameters and returns null when the case does not set the key.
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
  // A key survives only if every row sets it as a number; a key that is missing or textual in one
  // row is erased whole, even though values from earlier rows were already gathered.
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
  // Penetration, and after it total length, becomes the axis whenever it takes two or more
  // distinct values, however much another parameter varies. With diameters 900, 1200 and 1500 and
  // penetrations 30 and 35, the axis is penetration.
  for (const char* preferred : {"pile.penetration", "pile.total_length"}) {
    if (values.count(preferred) > 0 && values[preferred].size() > 1) return std::string(preferred);
  }
  std::optional<std::string> best;
  // Starting at 1 means a key needs at least two distinct values to be chosen. Because the
  // comparison is strict, the earlier key in summary.parameterKeys wins a tie.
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
  // Wall thickness borrows the outside diameter's unit and penetration borrows the total length's,
  // since the unit is looked up from those keys' entries.
  if (key == kWallThicknessKey) unitKey = "pile.outside_diameter";
  if (key == kPenetrationKey) unitKey = "pile.total_length";
  const size_t dot = unitKey.find('.');
  // The key is split at its first dot into the section and name that FindKey takes. A key with no
  // dot, or empty units, gives no unit, and any units other than "si" read as English.
  if (dot == std::string::npos || units.empty()) return {};
  const casefile::CaseKey* found = casefile::FindKey(unitKey.substr(0, dot), unitKey.substr(dot + 1));
  return found == nullptr ? std::string() : std::string(found->Unit(units == "si" ? kSi : kEnglish));
}

std::string ParameterName(const std::string& key) {
  std::string name = key;
  // Only "pile." keys are rewritten: "pile.outside_diameter" becomes "outside diameter", while
  // "cpt.file" stays as it is.
  if (key.rfind("pile.", 0) == 0) {
    name = key.substr(5);
    std::replace(name.begin(), name.end(), '_', ' ');
  }
  return name;
}

std::string ParameterLabel(const std::string& key, const std::string& text, const std::string& units) {
  const std::string name = ParameterName(key);
  const std::string unit = ParameterUnit(key, units);
  return name + " " + text + (unit.empty() ? "" : " " + unit);
}

std::optional<SweepChartData> CapacitySweep(const Summary& summary) {
  std::vector<const CaseRow*> rows;
  for (const CaseRow& row : summary.rows) {
    if (row.status == status::kCompleted && !row.capacities.empty()) rows.push_back(&row);
  }
  if (rows.empty()) return std::nullopt;
  // A single case whose units differ from the first drops the whole chart, so kN and kip never
  // share a scale.
  for (const CaseRow* row : rows) {
    if (row->units != rows.front()->units) return std::nullopt;
  }
  const auto axis = AxisKey(summary, rows);
  if (!axis) return std::nullopt;

  SweepChartData data;
  data.xKey = *axis;
  data.units = rows.front()->units;
  std::map<int32_t, std::string> methods;
  // Keyed by method number, so panels come in number order; emplace keeps the key first seen for
  // each number.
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
      // The label lists every parameter of the case except the axis, in the case's own order.
      // Cases that differ only in the axis value therefore share a line, such as "outside diameter
      // 900 mm".
      std::string label;
      for (const Parameter& p : row->parameters) {
        if (p.key == data.xKey) continue;
        label += (label.empty() ? "" : ", ") + ParameterLabel(p.key, p.text, data.units);
      }
      if (lines.count(label) == 0) order.push_back(label);
      SweepLine& line = lines[label];
      line.label = label;
      // Find cannot return null here, because AxisKey kept only keys that every one of these rows
      // sets as a number.
      line.points.emplace_back(Find(*row, data.xKey)->number, capacity->capacity);
    }
    for (const std::string& label : order) {
      SweepLine line = lines[label];
      // The line is copied out of the map and sorted by axis value, with capacity breaking ties.
      // Sorting is needed because points arrive in summary order, not in order of the parameter.
      std::stable_sort(line.points.begin(), line.points.end());
      panel.lines.push_back(std::move(line));
    }
    data.panels.push_back(std::move(panel));
  }
  // One scale for every method, and the required capacity on it.
  std::set<double> required;
  for (const CaseRow* row : rows) {
    for (const MethodCapacity& c : row->capacities) data.top = std::max(data.top, c.capacity);
    for (const DesignRow& d : row->design) {
      // Separate analyses are skipped. A required line is drawn, and the scale raised to meet it,
      // only when the rest give exactly one value: all 5000 give a line at 5000, while 5000 and
      // 6000 give none.
      if (!d.separateAnalysis) required.insert(d.requiredCapacity);
    }
  }
  if (required.size() == 1) {
    data.required = *required.begin();
    data.top = std::max(data.top, *data.required);
  }
  return data;
}

namespace {

bool IsPenetrationKey(const std::string& key) { return key == kPenetrationKey || key == "pile.total_length"; }

// Whether a case carries every design load at its own tip.
bool Carries(const CaseRow& row) {
  // A case with a design problem does not carry, nor does one with any direction whose required
  // penetration was not reached.
  if (row.design.empty() || !row.designProblem.empty()) return false;
  return std::all_of(row.design.begin(), row.design.end(), [](const DesignRow& d) { return d.penetration.has_value(); });
}

}  // namespace

std::optional<PenetrationSweep> RequiredPenetrationSweep(const Summary& summary) {
  std::vector<const CaseRow*> rows;
  for (const CaseRow& row : summary.rows) {
    // Only completed cases that answered the design check and know their own penetration take
    // part.
    if (row.status == status::kCompleted && !row.design.empty() && row.designProblem.empty() && row.penetration) {
      rows.push_back(&row);
    }
  }
  if (rows.empty()) return std::nullopt;
  for (const CaseRow* row : rows) {
    if (row->units != rows.front()->units) return std::nullopt;
  }
  PenetrationSweep sweep;
  sweep.units = rows.front()->units;
  // The parameters that tell the groups apart, and the numeric ones among them.
  std::vector<std::string> keys;
  for (const std::string& key : summary.parameterKeys) {
    if (!IsPenetrationKey(key)) keys.push_back(key);
  }
  std::vector<std::string> numeric;
  for (const std::string& key : keys) {
    std::set<double> values;
    bool isNumber = true;
    for (const CaseRow* row : rows) {
      const Parameter* p = Find(*row, key);
      // Once one row lacks the key or holds text, isNumber stays false and no further values are
      // gathered.
      isNumber = isNumber && p != nullptr && p->numeric;
      if (isNumber) values.insert(p->number);
    }
    if (isNumber && values.size() > 1) numeric.push_back(key);
  }
  // The chart parameter is set only when exactly one non-penetration parameter exists and it
  // varies as a number, outside diameter alone for example. With two such keys the groups are
  // still built but have no x.
  if (numeric.size() == 1 && keys.size() == 1) sweep.xKey = numeric.front();

  std::map<std::string, PenetrationGroup> groups;
  std::vector<std::string> order;
  for (const CaseRow* row : rows) {
    std::string label;
    for (const std::string& key : keys) {
      if (const Parameter* p = Find(*row, key)) label += (label.empty() ? "" : ", ") + ParameterLabel(key, p->text, sweep.units);
    }
    if (groups.count(label) == 0) order.push_back(label);
    PenetrationGroup& group = groups[label];
    group.label = label;
    if (!sweep.xKey.empty()) group.x = Find(*row, sweep.xKey)->number;
    // On ties the earlier case stays: a later case at the same penetration replaces neither
    // deepest nor leastCarrying.
    if (group.deepest == nullptr || *row->penetration > *group.deepest->penetration) group.deepest = row;
    if (Carries(*row) && (group.leastCarrying == nullptr || *row->penetration < *group.leastCarrying->penetration)) {
      group.leastCarrying = row;
    }
  }
  for (const std::string& label : order) {
    PenetrationGroup group = groups[label];
    // The deepest case's answer: the direction that asks for the most.
    group.curveReading = 0.0;
    for (const DesignRow& d : group.deepest->design) {
      if (!d.penetration || (group.curveReading && *d.penetration >= *group.curveReading)) {
        group.governing = d.governing;
        group.curveReading = d.penetration;
        if (!d.penetration) break;
      }
    }
    sweep.groups.push_back(std::move(group));
  }
  return sweep;
}

}  // namespace tavro::batch
