// The charts of the summary page: drawn by the results writers' chart
// module once it is in; until then the page has the table alone.
#include "batch/SweepChart.h"

namespace tavro::batch {

std::string SweepChartsHtml(const SweepChartData&) { return {}; }

}  // namespace tavro::batch
