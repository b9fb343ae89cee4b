/*
 * Tests the SVG chart code: NiceTicks' rounding of an axis range, and RenderChart's markup for a
 * downward axis, escaped text, series attributes for scripts, lines broken at non-finite points
 * and an empty chart. ChartFile's XML prolog is checked too. LabelY reads a vertical-axis label's
 * position back out of the rendered text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "results/SvgChart.h"

namespace tavro::test {
namespace {

using results::AxisTicks;
using results::Chart;
using results::ChartSeries;
using results::NiceTicks;
using results::RenderChart;

TEST(SvgChart, TicksAreRoundNumbersCoveringTheData) {
  struct Case {
    double low, high;
    double min, max, step;
    int decimals;
  };
  // The range is widened to round steps. For example, 0 to 812.3 becomes 0 to 1000 by 200, a flat
  // 5 to 5 becomes 4.4 to 5.6, and 0 to 0 becomes -1 to 1. The decimals follow the step: 0.01
  // needs 2 and 5e-5 needs 5.
  const Case cases[] = {
      {0, 812.3, 0, 1000, 200, 0},   {0, 55, 0, 60, 10, 0},       {0, 16.75, 0, 20, 5, 0},
      {0, 0.0508, 0, 0.06, 0.01, 2}, {-3.2, 41, -10, 50, 10, 0},  {0, 1.2, 0, 1.2, 0.2, 1},
      {0, 14, 0, 15, 2.5, 1},        {5, 5, 4.4, 5.6, 0.2, 1},    {0, 0, -1, 1, 0.5, 1},
      {0, 3e-4, 0, 3e-4, 5e-5, 5},
  };
  for (const Case& c : cases) {
    const AxisTicks t = NiceTicks(c.low, c.high);
    EXPECT_NEAR(t.min, c.min, 1e-12) << c.low << " " << c.high;
    EXPECT_NEAR(t.max, c.max, 1e-12) << c.low << " " << c.high;
    EXPECT_NEAR(t.step, c.step, 1e-15) << c.low << " " << c.high;
    EXPECT_EQ(t.decimals, c.decimals) << c.low << " " << c.high;
    ASSERT_FALSE(t.values.empty());
    EXPECT_NEAR(t.values.front(), t.min, 1e-12);
    EXPECT_NEAR(t.values.back(), t.max, 1e-12);
  }
  // A NaN bound falls back to the range 0 to 1.
  const AxisTicks bad = NiceTicks(std::nan(""), 1);
  EXPECT_EQ(bad.min, 0);
  EXPECT_EQ(bad.max, 1);
}

// The pixel height of the tick label `label` on the vertical axis (the
// labels anchored at their end), or -1.
double LabelY(const std::string& svg, const std::string& label) {
  // The closing quote of the anchor attribute before ">" keeps "0" from matching inside "20". The
  // y attribute is found by searching back from there.
  const std::string tail = "\" text-anchor=\"end\">" + label + "</text>";
  const size_t end = svg.find(tail);
  if (end == std::string::npos) return -1;
  const size_t start = svg.rfind("y=\"", end) + 3;
  return std::stod(svg.substr(start, end - start));
}

TEST(SvgChart, ADownwardAxisPutsTheDeepestValueAtTheBottom) {
  Chart chart;
  chart.id = "depth";
  chart.series.push_back({"capacity", "", {{0, 0}, {100, 20}}, "#000000"});
  chart.y.downward = true;
  const std::string down = RenderChart(chart);
  // SVG y grows downward, so on a downward axis the 0 label has the smaller y.
  EXPECT_LT(LabelY(down, "0"), LabelY(down, "20"));
  chart.y.downward = false;
  const std::string up = RenderChart(chart);
  EXPECT_GT(LabelY(up, "0"), LabelY(up, "20"));
}

TEST(SvgChart, TextIsEscapedAndEverySeriesIsNamedForScripts) {
  Chart chart;
  chart.id = "c1";
  chart.title = "Title <script>alert(1)</script> & more";
  chart.x.title = "Load (kN)";
  chart.y.title = "Depth \"z\" (m)";
  // The second series has an empty id and gets its name as data-series, while the first uses
  // "a-b".
  chart.series.push_back({"A & B", "a-b", {{0, 1}, {2, 3}}, "#112233", results::LineStyle::kDashed, true});
  chart.series.push_back({"second", "", {{0, 2}}, "#445566"});
  const std::string svg = RenderChart(chart);
  EXPECT_EQ(svg.find("<script"), std::string::npos);
  EXPECT_NE(svg.find("Title &lt;script&gt;alert(1)&lt;/script&gt; &amp; more"), std::string::npos);
  EXPECT_NE(svg.find("Depth &quot;z&quot; (m)"), std::string::npos);
  EXPECT_NE(svg.find("data-series=\"a-b\" data-name=\"A &amp; B\""), std::string::npos);
  EXPECT_NE(svg.find("data-series=\"second\""), std::string::npos);
  // Dashed series render with this dash pattern.
  EXPECT_NE(svg.find("stroke-dasharray=\"9 5\""), std::string::npos);
  EXPECT_NE(svg.find("<circle"), std::string::npos);  // markers
  EXPECT_NE(svg.find("class=\"legend-entry\" data-series=\"a-b\""), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
}

TEST(SvgChart, PointsThatAreNotFiniteBreakTheLineAndEmptyChartsStillDraw) {
  Chart chart;
  chart.id = "gaps";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  chart.series.push_back({"gappy", "", {{0, 0}, {1, 1}, {nan, 2}, {2, 2}, {3, 3}}, "#000000"});
  const std::string svg = RenderChart(chart);
  size_t lines = 0;
  // Counts polylines. The NaN point splits the series into two lines.
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
  EXPECT_EQ(lines, 2u);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);

  Chart empty;
  empty.id = "empty";
  const std::string blank = RenderChart(empty);
  EXPECT_NE(blank.find("</svg>"), std::string::npos);
  EXPECT_EQ(blank.find("nan"), std::string::npos);
  // rfind from position 0 works as a starts-with check: the file opens with the XML declaration
  // and then the svg element.
  EXPECT_EQ(results::ChartFile(empty).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
}

}  // namespace
}  // namespace tavro::test
