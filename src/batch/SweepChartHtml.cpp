// The charts of the summary page, drawn with the results writers' chart
// module: the capacity at the pile tip against the swept parameter, one
// chart per method, one line per combination of the other parameters.
#include <sstream>

#include "batch/Manifest.h"
#include "batch/SweepChart.h"
#include "results/Markup.h"
#include "results/SvgChart.h"

namespace tavro::batch {
namespace {

// Colours that stay apart on screen and in print, one per line.
constexpr const char* kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                    "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};
constexpr results::LineStyle kStyles[] = {results::LineStyle::kSolid, results::LineStyle::kDashed,
                                          results::LineStyle::kDotted};

std::string MethodTitle(const std::string& key) {
  for (const auto& [k, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {"fhwa", "FHWA"}, {"usace", "USACE"}, {"lambda", "Revised Lambda"}, {"api", "API RP 2A"},
           {"user", "General method"}, {"ngi", "NGI"}, {"icp", "ICP/MTD"}, {"fugro", "FUGRO"}, {"uwa", "UWA"}}) {
    if (key == k) return name;
  }
  return key;
}

// What the axis shows: "penetration", "pile length", or the key.
std::string AxisName(const std::string& key) {
  if (key == kPenetrationKey) return "penetration";
  if (key == "pile.total_length") return "pile length";
  return key;
}

std::string AxisTitle(const std::string& key, const std::string& units) {
  std::string title = AxisName(key);
  if (title == key) title = key; else title[0] = static_cast<char>(title[0] - 'a' + 'A');
  const std::string unit = ParameterUnit(key, units);
  return unit.empty() ? title : title + " (" + unit + ")";
}

}  // namespace

std::string SweepChartsHtml(const SweepChartData& data) {
  std::ostringstream html;
  const std::string force = data.units == "si" ? "kN" : "kip";
  html << "<h2>Capacity at the pile tip against " << results::EscapeMarkup(AxisName(data.xKey)) << "</h2>\n"
       << "<p class=\"ident\">The ultimate capacity at the pile tip by each method, LRFD factors applied as in the "
          "report's table, one line for each value of the other parameters.</p>\n<div class=\"charts\">\n";
  for (const SweepPanel& panel : data.panels) {
    results::Chart chart;
    chart.id = "capacity-" + panel.key;
    chart.title = MethodTitle(panel.key);
    chart.x.title = AxisTitle(data.xKey, data.units);
    chart.x.includeZero = false;
    chart.y.title = "Capacity at the pile tip (" + force + ")";
    chart.width = 540;
    chart.height = 340;
    for (size_t i = 0; i < panel.lines.size(); ++i) {
      const SweepLine& line = panel.lines[i];
      results::ChartSeries series;
      series.name = line.label.empty() ? "every case" : line.label;
      series.key = "line-" + std::to_string(i + 1);
      for (const auto& [x, y] : line.points) series.points.push_back({x, y});
      series.color = kPalette[i % std::size(kPalette)];
      series.line = kStyles[(i / std::size(kPalette)) % std::size(kStyles)];
      series.markers = true;
      chart.series.push_back(std::move(series));
    }
    html << "<figure>" << results::RenderChart(chart) << "</figure>\n";
  }
  html << "</div>\n";
  return html.str();
}

}  // namespace tavro::batch
