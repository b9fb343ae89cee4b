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
  std::string label;  // the other parameters' values: "pile.outside_diameter 900"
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

// Nothing to chart when no parameter is a number varied over two values or
// more, or when no case completed; the cases' units must agree.
std::optional<SweepChartData> CapacitySweep(const Summary& summary);

}  // namespace tavro::batch
