// The charts of the summary page (drawn by the results writers' chart
// module once it is in; until then, the numbers as a table).
#include <fmt/format.h>

#include <sstream>

#include "batch/SweepChart.h"

namespace tavro::batch {

std::string SweepChartsHtml(const SweepChartData& data) {
  std::ostringstream html;
  html << "<h2>Capacity against " << data.xKey << "</h2>\n";
  return html.str();
}

}  // namespace tavro::batch
