// The charts of the summary page, drawn with the results writers' chart
// module: the capacity at the pile tip against the swept parameter, one
// chart per method, one line per combination of the other parameters.
#include <cctype>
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
// Once the ten colours are used up, the dash style changes: line i takes colour i % 10 and style
// (i / 10) % 3, so the eleventh line is blue dashed and the twenty-first blue dotted.
constexpr results::LineStyle kStyles[] = {results::LineStyle::kSolid, results::LineStyle::kDashed,
                                          results::LineStyle::kDotted};

// The same table as MethodName on the summary page; an unknown key is shown as it stands.
std::string MethodTitle(const std::string& key) {
  for (const auto& [k, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {"fhwa", "FHWA"}, {"usace", "USACE"}, {"lambda", "Revised Lambda"}, {"api", "API RP 2A"},
           {"user", "General method"}, {"ngi", "NGI"}, {"icp", "ICP/MTD"}, {"fugro", "FUGRO"}, {"uwa", "UWA"}}) {
    if (key == k) return name;
  }
  return key;
}

// What the axis shows: "penetration", "pile length", "outside diameter",
// "cpt.file".
std::string AxisName(const std::string& key) {
  // Only total length gets a name of its own; every other key goes through ParameterName.
  if (key == "pile.total_length") return "pile length";
  return ParameterName(key);
}

std::string AxisTitle(const std::string& key, const std::string& units) {
  std::string title = AxisName(key);
  // Only "pile." keys, which ParameterName has already made readable, are capitalised, giving
  // "Outside diameter"; "cpt.file" stays lower case.
  if (key.rfind("pile.", 0) == 0) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
  const std::string unit = ParameterUnit(key, units);
  return unit.empty() ? title : title + " (" + unit + ")";
}

}  // namespace

std::string SweepChartsHtml(const SweepChartData& data) {
  std::ostringstream html;
  // Only "si" gives kN; any other units give kip.
  const std::string force = data.units == "si" ? "kN" : "kip";
  html << "<h2>Capacity at the pile tip against " << results::EscapeMarkup(AxisName(data.xKey)) << "</h2>\n"
       << "<p class=\"ident\">The ultimate capacity at the pile tip by each method the cases select, LRFD factors "
          "applied as in the report's table, one line for each value of the other parameters; every chart on the same "
          "scale"
       << (data.required ? ", the design check's required capacity as a dashed line" : "") << ".</p>\n<div class=\"charts\">\n";
  // One set of ticks from 0 to the common top gives every method's chart the same y range, so the
  // charts can be compared by eye.
  const results::AxisTicks scale = results::NiceTicks(0, data.top);
  for (const SweepPanel& panel : data.panels) {
    results::Chart chart;
    chart.id = "capacity-" + panel.key;
    chart.title = MethodTitle(panel.key);
    chart.x.title = AxisTitle(data.xKey, data.units);
    // Fits the x axis to the swept values instead of stretching it back to 0.
    chart.x.includeZero = false;
    chart.y.title = "Capacity at the pile tip (" + force + ")";
    chart.y.min = 0;
    chart.y.max = scale.max;
    chart.width = 540;
    chart.height = 340;
    if (data.required) {
      // The required capacity as a dashed rule, labelled for example "required 5000.0 kN".
      chart.rules.push_back({*data.required, true,
                             "required " + results::Fixed(*data.required, 1) + " " + force, "#c0392b"});
    }
    for (size_t i = 0; i < panel.lines.size(); ++i) {
      const SweepLine& line = panel.lines[i];
      results::ChartSeries series;
      // A line with no other parameters, when only the axis varies, is named "every case".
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

std::string RequiredPenetrationHtml(const PenetrationSweep& sweep) {
  std::ostringstream html;
  const std::string length = sweep.units == "si" ? "m" : "ft";
  const std::string per = sweep.xKey.empty() ? "the cases of each combination of the other parameters"
                                             : "each " + AxisName(sweep.xKey);
  html << "<h2>Required penetration</h2>\n<p class=\"ident\">For " << results::EscapeMarkup(per)
       << ": the least penetration among the cases that carries the design load at its own tip (every loading "
          "direction, by the governing method), and the required penetration read off the capacity curves of the "
          "deepest case. They differ where the capacity of a shallower penetration on a longer pile's curve is not "
          "that of a pile driven only so far (the CPT-based methods; docs/methods.md).</p>\n";
  // The chart needs a chart parameter and at least two groups; otherwise only the table follows.
  if (!sweep.xKey.empty() && sweep.groups.size() > 1) {
    results::Chart chart;
    chart.id = "required-penetration";
    chart.title = "Required penetration against " + AxisName(sweep.xKey);
    chart.x.title = AxisTitle(sweep.xKey, sweep.units);
    chart.x.includeZero = false;
    chart.y.title = "Penetration (" + length + ")";
    chart.width = 620;
    chart.height = 360;
    results::ChartSeries least{"least penetration tried that carries it", "least", {}, kPalette[0],
                               results::LineStyle::kSolid, true, 2.5};
    results::ChartSeries curve{"read off the deepest case's capacity curve", "curve", {}, kPalette[1],
                               results::LineStyle::kDashed, true, 2};
    for (const PenetrationGroup& g : sweep.groups) {
      if (!g.x) continue;
      // A group without a carrying case, or without a curve reading, leaves a gap in that series
      // only.
      if (g.leastCarrying != nullptr) least.points.push_back({*g.x, *g.leastCarrying->penetration});
      if (g.curveReading) curve.points.push_back({*g.x, *g.curveReading});
    }
    chart.series = {std::move(least), std::move(curve)};
    html << "<figure>" << results::RenderChart(chart) << "</figure>\n";
  }
  html << "<div class=\"scroll\"><table id=\"required-penetration\">\n<tr><th class=\"text\">cases</th>"
       << "<th>least penetration that carries it (" << length << ")</th><th class=\"text\">case</th>"
       << "<th>read off the deepest case's curve (" << length << ")</th><th class=\"text\">governing</th>"
       << "<th class=\"text\">of case</th></tr>\n";
  // Links always point at case.html, without the case.out and run.log fallbacks that the summary
  // table uses.
  const auto link = [&](const CaseRow* row) {
    return "<a href=\"" + results::EscapeMarkup(row->folder + "/case.html") + "\">" +
           results::EscapeMarkup(row->name) + "</a>";
  };
  // deepest is set in every group, since a group exists only once a case joins it, while
  // leastCarrying may be null and then shows "none carries it".
  for (const PenetrationGroup& g : sweep.groups) {
    html << "<tr><td class=\"text\">" << results::EscapeMarkup(g.label.empty() ? "every case" : g.label) << "</td><td>"
         << (g.leastCarrying ? results::Fixed(*g.leastCarrying->penetration, 2) : std::string("none carries it"))
         << "</td><td class=\"text\">" << (g.leastCarrying ? link(g.leastCarrying) : std::string()) << "</td><td>"
         << (g.curveReading ? results::Fixed(*g.curveReading, 2) : std::string("not reached")) << "</td><td class=\"text\">"
         << results::EscapeMarkup(MethodTitle(g.governing)) << "</td><td class=\"text\">" << link(g.deepest)
         << "</td></tr>\n";
  }
  html << "</table></div>\n";
  return html.str();
}

}  // namespace tavro::batch
