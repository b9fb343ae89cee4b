// What the summary page charts: the capacity at the pile tip against one
// swept parameter (the penetration or length when swept, otherwise the
// numeric parameter with the most values), one line for each combination of
// the other parameters (each diameter, say), one chart per method.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/Summary.h"

namespace tavro::batch {

struct SweepLine {
  std::string label;  // the other parameters' values: "outside diameter 900 mm"
  std::vector<std::pair<double, double>> points;  // (parameter, capacity), by the parameter
};

struct SweepPanel {
  int32_t method = 0;
  std::string key;  // "api"
  std::vector<SweepLine> lines;
};

struct SweepChartData {
  std::string xKey;  // the parameter along the horizontal axis
  std::string units;  // "si" or "english" (the cases of a chart share one)
  std::vector<SweepPanel> panels;  // in Method number order
  double top = 0;  // the largest capacity of any panel (and the required one): every panel's common scale
  // The design check's required capacity in the loading direction of the
  // capacities, when every case that has one asks the same.
  std::optional<double> required;
};

// The least penetration of the design check for one combination of the
// parameters other than the penetration (or pile length): one diameter, say.
struct PenetrationGroup {
  std::string label;       // "outside diameter 900 mm"; empty when no other parameter varies
  std::optional<double> x;  // the value of the chart's parameter, when there is one
  // The case of least penetration that carries every design load at its own
  // tip; null when none does.
  const CaseRow* leastCarrying = nullptr;
  const CaseRow* deepest = nullptr;  // the case of the greatest penetration
  // The deepest case's governing required penetration (the deepest of its
  // loading directions), read off its capacity curves; none: not reached.
  std::optional<double> curveReading;
  std::string governing;  // the method key of that reading
};

struct PenetrationSweep {
  std::string xKey;   // the chart's parameter: the one numeric parameter that tells the groups apart; empty for none
  std::string units;
  std::vector<PenetrationGroup> groups;  // in the order of their first case
};

// Nothing when no completed case answers a design check.
std::optional<PenetrationSweep> RequiredPenetrationSweep(const Summary& summary);

// A parameter as a reader names it: "outside diameter", "cpt.file".
std::string ParameterName(const std::string& key);
// A parameter's value as a reader names it: "outside diameter 900 mm",
// "penetration 35 m", "cpt.file cpt/BH03.gef"; `units` is "si" or "english".
std::string ParameterLabel(const std::string& key, const std::string& text, const std::string& units);
// The unit of a parameter's values ("mm"); empty for none or unknown.
std::string ParameterUnit(const std::string& key, const std::string& units);

// Nothing to chart when no parameter is a number varied over two values or
// more, or when no case completed; the cases' units must agree.
std::optional<SweepChartData> CapacitySweep(const Summary& summary);

}  // namespace tavro::batch
