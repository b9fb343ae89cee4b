// The one chart module: line charts of (x, y) series as SVG text.
//
// A chart has two linear axes with nice ticks and light gridlines, axis
// titles that carry the unit, a legend, optional markers, labelled points,
// reference lines and shaded bands, and an option for an axis whose values increase
// downward (depth charts) or a horizontal axis drawn along the top. The
// output is plain text: inline in an HTML page or a standalone .svg file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavro::results {

struct ChartPoint {
  double x = 0;
  double y = 0;
};

enum class LineStyle { kSolid, kDashed, kDotted };

struct ChartSeries {
  std::string name;  // the legend's text
  std::string key;   // a stable name for scripts and tests (data-series); the name when empty
  std::vector<ChartPoint> points;  // drawn in order; a point that is not finite breaks the line
  std::string color = "#1f77b4";
  LineStyle line = LineStyle::kSolid;
  bool markers = false;
  double width = 2;
};

struct ChartAxis {
  std::string title;  // with the unit: "Capacity (kN)"
  bool downward = false;  // vertical axis only: values increase downward
  std::optional<double> min;  // fixed ends; otherwise taken from the data and rounded to a tick
  std::optional<double> max;
  bool includeZero = true;
};

// A line across the plot at one value: horizontal at y = value, or vertical
// at x = value.
struct ChartRule {
  double value = 0;
  bool horizontal = true;
  std::string label;
  std::string color = "#555555";
};

// A shaded band across the plot between two values: horizontal from y =
// from to y = to, or vertical between two x values.
struct ChartBand {
  double from = 0;
  double to = 0;
  bool horizontal = true;
  std::string label;
  std::string color = "#d55e00";
};

// A point marked and labelled on the plot.
struct ChartNote {
  double x = 0;
  double y = 0;
  std::string text;
  std::string color = "#222222";
};

struct Chart {
  std::string id;  // unique on a page; written as data-chart
  std::string title;
  ChartAxis x;
  ChartAxis y;
  bool xAxisOnTop = false;
  std::vector<ChartSeries> series;
  std::vector<ChartRule> rules;
  std::vector<ChartBand> bands;  // drawn under the series
  std::vector<ChartNote> notes;
  double width = 680;
  double height = 420;  // without the legend, which adds its own rows below
};

// Ticks of an axis from `low` to `high`: a step of 1, 2, 2.5 or 5 times a
// power of ten giving about `target` intervals, the ends widened to a tick.
struct AxisTicks {
  double min = 0;
  double max = 1;
  double step = 1;
  int decimals = 0;  // digits after the point that show every tick exactly
  std::vector<double> values;
};
AxisTicks NiceTicks(double low, double high, int target = 6);

// The chart as an <svg> element (no XML declaration), sized in pixels and
// scaling with its viewBox.
std::string RenderChart(const Chart& chart);

// The chart as a standalone .svg file.
std::string ChartFile(const Chart& chart);

}  // namespace tavro::results
