// The charts of a run's results, built from the results record with the
// chart module: the same charts go inline into the HTML page and into
// standalone .svg files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/SvgChart.h"
#include "tavro/Results.h"

namespace tavro::results {

// A method's colour, the same on every chart and table of a page.
std::string MethodColor(int32_t method);

// Movements as the page shows them: millimetres where the results hold
// metres (settlements read in mm), the results' unit otherwise.
struct MovementDisplay {
  std::string unit;
  double factor = 1;  // display value = results value x factor
};
MovementDisplay MovementUnit(const Results& results);

// Whether a method's factored capacities differ from its ultimate ones (LRFD
// factors other than 1 somewhere along the pile).
bool HasFactoredCapacity(const MethodResult& method);

// The design check's loading direction that the run computed itself; null
// when the check is not answered or holds no load in that direction.
const DesignDirection* OwnDesignDirection(const Results& results);

// Cone resistance against depth, with the pile tip and the zone around it
// over which the tip resistance is averaged ("cone-resistance"): the CPT
// profile, or the soil rows' cone resistance; none unless the CPT-based
// methods run and there is a cone resistance to draw.
std::optional<Chart> ConeResistanceChart(const Results& results);

// Ultimate total capacity against penetration for every method, depth
// downward, the value at the pile tip labelled ("capacity-totals"); with a
// design check, the required capacity as a line and each method's required
// penetration marked on it (so on each method's chart too).
Chart TotalCapacityChart(const Results& results);
// Side, tip and total capacity of one method ("capacity-KEY").
Chart MethodCapacityChart(const Results& results, const MethodResult& method);
// The capacity of the design check's second analysis, in the loading
// direction the run did not compute, with the required capacity
// ("design-tension" or "design-compression").
std::vector<Chart> DesignCapacityCharts(const Results& results);
// Head load against head movement and tip load against tip movement
// ("load-settlement").
Chart LoadSettlementChart(const Results& results);
// Axial load along the pile at each point of the load-settlement curve
// ("load-distribution").
Chart LoadDistributionChart(const Results& results);
// The listed t-z curves ("tz-curves"), or the verification curves
// ("verification-curves"), ten curves to a chart so that each stays
// readable: the charts after the first are "tz-curves-2", "tz-curves-3", ...
std::vector<Chart> TzCurvesCharts(const Results& results, bool verification);
// Tip load against tip movement ("tip-curve").
Chart TipCurveChart(const Results& results);

// Every chart of a completed run, in the page's order; the load-transfer
// charts only when the load-settlement analysis ran and has data.
std::vector<Chart> ResultCharts(const Results& results);

}  // namespace tavro::results
