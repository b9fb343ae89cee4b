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
};

// A parameter's value as a reader names it: "outside diameter 900 mm",
// "penetration 35 m", "cpt.file cpt/BH03.gef"; `units` is "si" or "english".
std::string ParameterLabel(const std::string& key, const std::string& text, const std::string& units);
// The unit of a parameter's values ("mm"); empty for none or unknown.
std::string ParameterUnit(const std::string& key, const std::string& units);

// Nothing to chart when no parameter is a number varied over two values or
// more, or when no case completed; the cases' units must agree.
std::optional<SweepChartData> CapacitySweep(const Summary& summary);

}  // namespace tavro::batch
