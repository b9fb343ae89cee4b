/*
 * Renders a Chart description as SVG markup. RenderChart gathers the finite extent of every
 * series, note, rule and band per axis and turns each into ticks through AxisFor and NiceTicks. It
 * then builds a Frame that maps data values to pixels. The writers append the grid and axes, the
 * bands, the clipped series, the rules and notes, and the legend, in that order, so later parts
 * paint over earlier ones. LegendHeight and WriteLegend share one entry width and wrapping rule,
 * so the canvas grows by exactly the rows the legend draws.
 */
#include "results/SvgChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "results/Markup.h"

namespace tavro::results {
namespace {

constexpr const char* kFont = "DejaVu Sans, Liberation Sans, Arial, Helvetica, sans-serif";
constexpr double kFontSize = 12;
constexpr double kCharWidth = 7;  // a generous mean width of one character at kFontSize
constexpr double kLegendRow = 20;
constexpr const char* kGridColor = "#e3e3e3";
constexpr const char* kAxisColor = "#444444";

// The plot's extent of one axis: from the data, the notes and the rules on
// that axis, widened by the axis's fixed ends and zero.
struct Extent {
  // Starts inverted, so the first Add sets both ends; an Extent that gets no finite value keeps
  // infinite ends, which AxisFor replaces with 0 to 1.
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    if (!std::isfinite(v)) return;
    low = std::min(low, v);
    high = std::max(high, v);
  }
};

AxisTicks AxisFor(const ChartAxis& axis, Extent extent) {
  if (axis.includeZero) extent.Add(0);
  double low = axis.min.value_or(extent.low);
  double high = axis.max.value_or(extent.high);
  if (!std::isfinite(low) || !std::isfinite(high)) {
    low = 0;
    high = 1;
  }
  // Fixed ends still feed NiceTicks, so the step and decimals suit the range; the rounded ends are
  // then overridden.
  AxisTicks ticks = NiceTicks(low, high);
  // Fixed ends stay where they were asked for.
  if (axis.min) ticks.min = *axis.min;
  if (axis.max) ticks.max = *axis.max;
  // Ticks beyond a fixed end are dropped, with a tolerance of a billionth of a step for rounding;
  // if a fixed max of 13 was rounded out to 14, the 14 tick goes.
  if (axis.min || axis.max) {
    std::erase_if(ticks.values, [&](double v) {
      return v < ticks.min - 1e-9 * ticks.step || v > ticks.max + 1e-9 * ticks.step;
    });
  }
  return ticks;
}

std::string Dash(LineStyle style) {
  switch (style) {
    case LineStyle::kDashed: return " stroke-dasharray=\"9 5\"";
    case LineStyle::kDotted: return " stroke-dasharray=\"2 4\" stroke-linecap=\"round\"";
    case LineStyle::kSolid: break;
  }
  return "";
}

// extra is inserted unescaped as attribute text and must start with a space; only the text content
// is escaped.
std::string Text(double x, double y, const std::string& text, const char* anchor, const char* extra = "") {
  return fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"{}\"{}>{}</text>\n", x, y, anchor, extra,
                     EscapeMarkup(text));
}

// The plot area in pixels and the data-to-pixel mapping. It keeps references to the chart and both
// AxisTicks, so they must outlive it, as RenderChart's locals do.
class Frame {
 public:
  Frame(const Chart& chart, const AxisTicks& x, const AxisTicks& y) : chart_(chart), x_(x), y_(y) {
    size_t labelChars = 1;
    for (double v : y.values) labelChars = std::max(labelChars, Label(v, y.decimals).size());
    // The left margin fits the widest y label at kCharWidth per character, plus the rotated y
    // title: 4-character labels give 24 + 28 + 8 = 60 px.
    left = 24 + kCharWidth * static_cast<double>(labelChars) + 8;
    right = chart.width - 28;
    // Room for the title line, plus 40 px for tick labels and the axis title when the x axis is on
    // top; the bottom keeps 50 px for them otherwise, and 16 px once they have moved up.
    top = (chart.title.empty() ? 14 : 38) + (chart.xAxisOnTop ? 40 : 0);
    bottom = chart.height - (chart.xAxisOnTop ? 16 : 50);
  }
  static std::string Label(double v, int decimals) { return Fixed(v, decimals); }
  double X(double v) const { return left + (v - x_.min) / (x_.max - x_.min) * (right - left); }
  double Y(double v) const {
    const double f = (v - y_.min) / (y_.max - y_.min);
    // downward puts y min at the top edge, as depths need; otherwise min is at the bottom.
    return chart_.y.downward ? top + f * (bottom - top) : bottom - f * (bottom - top);
  }
  double left = 0, right = 0, top = 0, bottom = 0;

 private:
  const Chart& chart_;
  const AxisTicks& x_;
  const AxisTicks& y_;
};

void WriteAxes(std::string& out, const Chart& chart, const Frame& f, const AxisTicks& x, const AxisTicks& y) {
  out += fmt::format("<g class=\"grid\" stroke=\"{}\" stroke-width=\"1\">\n", kGridColor);
  for (double v : x.values) out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\"/>\n", f.X(v), f.top, f.bottom);
  for (double v : y.values) out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\"/>\n", f.left, f.Y(v), f.right);
  out += "</g>\n";

  out += fmt::format("<g class=\"axes\" fill=\"{}\">\n", kAxisColor);
  out += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"none\" stroke=\"{}\"/>\n",
                     f.left, f.top, f.right - f.left, f.bottom - f.top, kAxisColor);
  // Tick marks point out of the plot: 5 px below the bottom edge, or above the top edge when the x
  // axis is on top.
  const double tickY = chart.xAxisOnTop ? f.top : f.bottom;
  const double tickDir = chart.xAxisOnTop ? -5 : 5;
  for (double v : x.values) {
    out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\"/>\n", f.X(v), tickY,
                       tickY + tickDir, kAxisColor);
    out += Text(f.X(v), chart.xAxisOnTop ? tickY - 9 : tickY + 18, Frame::Label(v, x.decimals), "middle");
  }
  for (double v : y.values) {
    out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"{3}\"/>\n", f.left,
                       f.Y(v), f.left - 5, kAxisColor);
    out += Text(f.left - 8, f.Y(v) + 4, Frame::Label(v, y.decimals), "end");
  }
  const double xTitleY = chart.xAxisOnTop ? f.top - 28 : f.bottom + 38;
  out += Text((f.left + f.right) / 2, xTitleY, chart.x.title, "middle", " font-weight=\"bold\" class=\"axis-title\"");
  const double yTitleX = 16;
  const double yTitleY = (f.top + f.bottom) / 2;
  out += fmt::format(
      "<text x=\"{0:.1f}\" y=\"{1:.1f}\" text-anchor=\"middle\" font-weight=\"bold\" class=\"axis-title\" "
      "transform=\"rotate(-90 {0:.1f} {1:.1f})\">{2}</text>\n",
      yTitleX, yTitleY, EscapeMarkup(chart.y.title));
  out += "</g>\n";
}

void WriteSeries(std::string& out, const ChartSeries& s, const Frame& f) {
  // The series group and its legend entry carry the same key, falling back to the name, so the two
  // can be matched.
  const std::string key = s.key.empty() ? s.name : s.key;
  out += fmt::format("<g class=\"series\" data-series=\"{}\" data-name=\"{}\">\n<title>{}</title>\n", EscapeMarkup(key),
                     EscapeMarkup(s.name), EscapeMarkup(s.name));
  std::string points;
  auto flush = [&] {
    if (points.empty()) return;
    out += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"{:.1f}\" stroke-linejoin=\"round\"{} points=\"{}\"/>\n",
                       EscapeMarkup(s.color), s.width, Dash(s.line), points);
    points.clear();
  };
  // A non-finite point ends the current polyline and leaves a gap: (0,0),(1,NaN),(2,2),(3,3) give
  // a one-point polyline and a two-point one.
  for (const ChartPoint& p : s.points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      flush();
      continue;
    }
    if (!points.empty()) points += ' ';
    points += fmt::format("{:.1f},{:.1f}", f.X(p.x), f.Y(p.y));
  }
  flush();
  // Markers skip the same non-finite points and carry a tooltip giving both values to 4
  // significant digits.
  if (s.markers) {
    for (const ChartPoint& p : s.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      out += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"><title>{}: {}, {}</title></circle>\n",
                         f.X(p.x), f.Y(p.y), EscapeMarkup(s.color), EscapeMarkup(s.name), Significant(p.x, 4),
                         Significant(p.y, 4));
    }
  }
  out += "</g>\n";
}

void WriteBands(std::string& out, const Chart& chart, const Frame& f) {
  for (const ChartBand& b : chart.bands) {
    // Bands lie outside the clip group, so each is clamped to the plot here; a band wholly outside
    // the plot gets zero size.
    if (!std::isfinite(b.from) || !std::isfinite(b.to)) continue;
    const std::string color = EscapeMarkup(b.color);
    out += "<g class=\"band\">";
    if (b.horizontal) {
      const double top = std::max(f.top, std::min(f.Y(b.from), f.Y(b.to)));
      const double bottom = std::min(f.bottom, std::max(f.Y(b.from), f.Y(b.to)));
      out += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" opacity=\"0.16\"/>",
                         f.left, top, f.right - f.left, std::max(0.0, bottom - top), color);
      if (!b.label.empty()) out += Text(f.right - 6, bottom - 4, b.label, "end", fmt::format(" fill=\"{}\"", color).c_str());
    } else {
      const double left = std::max(f.left, std::min(f.X(b.from), f.X(b.to)));
      const double right = std::min(f.right, std::max(f.X(b.from), f.X(b.to)));
      out += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" opacity=\"0.16\"/>",
                         left, f.top, std::max(0.0, right - left), f.bottom - f.top, color);
      if (!b.label.empty()) out += Text(left + 4, f.bottom - 6, b.label, "start", fmt::format(" fill=\"{}\"", color).c_str());
    }
    out += "</g>\n";
  }
}

void WriteRulesAndNotes(std::string& out, const Chart& chart, const Frame& f) {
  for (const ChartRule& r : chart.rules) {
    // Rules and notes come after the clipped series and are not clipped. RenderChart widens the
    // axes by their values, so they stay in view unless an axis end is fixed.
    if (!std::isfinite(r.value)) continue;
    const std::string color = EscapeMarkup(r.color);
    out += "<g class=\"rule\">\n";
    if (r.horizontal) {
      const double y = f.Y(r.value);
      out += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-dasharray=\"5 3\"/>\n",
                         f.left, y, f.right, y, color);
      // Below the line, where the curves have ended, unless that leaves the plot.
      out += Text(f.left + 6, y + 15 < f.bottom - 2 ? y + 15 : y - 5, r.label, "start", fmt::format(" fill=\"{}\"", color).c_str());
    } else {
      const double x = f.X(r.value);
      out += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-dasharray=\"5 3\"/>\n",
                         x, f.top, x, f.bottom, color);
      // Right of the line, or left of it where the text would leave the plot.
      const bool left = x + 5 + kCharWidth * static_cast<double>(r.label.size()) > f.right;
      out += Text(left ? x - 5 : x + 5, f.top + 14, r.label, left ? "end" : "start",
                  fmt::format(" fill=\"{}\"", color).c_str());
    }
    out += "</g>\n";
  }
  // Labels that would overlap an earlier one move up a line at a time.
  struct Box {
    double left, top, right, bottom;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  };
  std::vector<Box> placed;
  for (const ChartNote& n : chart.notes) {
    if (!std::isfinite(n.x) || !std::isfinite(n.y)) continue;
    const double x = f.X(n.x);
    const double y = f.Y(n.y);
    const double width = kCharWidth * static_cast<double>(n.text.size());
    const bool toLeft = x + 10 + width > f.right;
    const double textX = toLeft ? x - 9 : x + 9;
    double textY = y - 7;
    // Estimated label extent: 12 px above and 3 px below the baseline, with the width from
    // kCharWidth.
    Box box{toLeft ? textX - width : textX, textY - 12, toLeft ? textX : textX + width, textY + 3};
    // After 40 moves (640 px), the label stays where it is even if it still overlaps; boxes that
    // only touch do not count as overlapping.
    for (int tries = 0; tries < 40 && std::any_of(placed.begin(), placed.end(), [&](const Box& b) { return b.Overlaps(box); });
         ++tries) {
      textY -= 16;
      box.top -= 16;
      box.bottom -= 16;
    }
    // A note without text still reserves its zero-width box.
    placed.push_back(box);
    out += fmt::format("<g class=\"note\"><circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4.5\" fill=\"{}\" stroke=\"#ffffff\"/>\n", x, y,
                       EscapeMarkup(n.color));
    if (n.text.empty()) {
      out += "</g>\n";
      continue;
    }
    out += Text(textX, textY, n.text, toLeft ? "end" : "start",
                fmt::format(" font-weight=\"bold\" fill=\"{}\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"",
                            EscapeMarkup(n.color))
                    .c_str());
    out += "</g>\n";
  }
}

// Legend entries laid out in rows under the plot; returns the rows' height.
double LegendHeight(const Chart& chart, double usable) {
  // Example: with 400 px usable, three names of 20 characters take 188 px each. The third would
  // end at 564, so it wraps, giving 2 rows and 2 x 20 + 8 = 48 px.
  if (chart.series.empty()) return 0;
  double x = 0;
  int rows = 1;
  for (const ChartSeries& s : chart.series) {
    const double w = 34 + kCharWidth * static_cast<double>(s.name.size()) + 14;
    // The first entry of a row is placed even when it is wider than the row. This test must match
    // WriteLegend's, or the canvas will not fit the rows that are drawn.
    if (x > 0 && x + w > usable) {
      ++rows;
      x = 0;
    }
    x += w;
  }
  return rows * kLegendRow + 8;
}

void WriteLegend(std::string& out, const Chart& chart, double left, double right, double top) {
  if (chart.series.empty()) return;
  out += "<g class=\"legend\">\n";
  double x = left;
  double y = top + 14;
  for (const ChartSeries& s : chart.series) {
    const double w = 34 + kCharWidth * static_cast<double>(s.name.size()) + 14;
    if (x > left && x + w > right) {
      x = left;
      y += kLegendRow;
    }
    const std::string key = s.key.empty() ? s.name : s.key;
    out += fmt::format("<g class=\"legend-entry\" data-series=\"{}\">", EscapeMarkup(key));
    out += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"{:.1f}\"{}/>",
                       x, y - 4, x + 26, y - 4, EscapeMarkup(s.color), s.width, Dash(s.line));
    if (s.markers) out += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"/>", x + 13, y - 4, EscapeMarkup(s.color));
    out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">{}</text></g>\n", x + 32, y, EscapeMarkup(s.name));
    x += w;
  }
  out += "</g>\n";
}

}  // namespace

AxisTicks NiceTicks(double low, double high, int target) {
  AxisTicks ticks;
  if (!std::isfinite(low) || !std::isfinite(high)) {
    low = 0;
    high = 1;
  }
  // Reversed bounds are accepted. Equal bounds are padded by 10% each way, or by 1 at zero, so the
  // span is never zero.
  if (low > high) std::swap(low, high);
  if (high == low) {
    const double pad = low == 0 ? 1 : std::abs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  // The raw step is the span over target (at least 1), rounded up to 1, 2, 2.5, 5 or 10 times its
  // power of ten. NiceTicks(0, 37, 8) gives a raw step of 4.625, so the step is 5 and the ticks
  // run 0 to 40.
  const double raw = (high - low) / std::max(1, target);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  const double factor = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 2.5 ? 2.5 : norm <= 5 ? 5 : 10;
  ticks.step = factor * magnitude;
  // Ends round outward to multiples of the step; the 1e-9 stops rounding error from pushing an end
  // that is already a multiple out by a further step.
  ticks.min = std::floor(low / ticks.step + 1e-9) * ticks.step;
  ticks.max = std::ceil(high / ticks.step - 1e-9) * ticks.step;
  ticks.decimals = 0;
  // decimals is the fewest digits that show the step whole: step 5 gives 0, 2.5 gives 1 and 0.25
  // gives 2, capped at 15.
  while (ticks.decimals < 15) {
    const double scaled = ticks.step * std::pow(10.0, ticks.decimals);
    if (std::abs(scaled - std::round(scaled)) < 1e-6 * scaled) break;
    ++ticks.decimals;
  }
  // The count is rounded, so floating error in the division cannot lose the last tick or add an
  // extra one.
  const int count = static_cast<int>(std::lround((ticks.max - ticks.min) / ticks.step));
  for (int i = 0; i <= count; ++i) {
    double v = ticks.min + i * ticks.step;
    // Values within a billionth of a step of zero become exactly 0, so the zero tick does not
    // print as a tiny or negative number.
    if (std::abs(v) < ticks.step * 1e-9) v = 0;
    ticks.values.push_back(v);
  }
  return ticks;
}

std::string RenderChart(const Chart& chart) {
  Extent xs;
  Extent ys;
  for (const ChartSeries& s : chart.series) {
    for (const ChartPoint& p : s.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      xs.Add(p.x);
      ys.Add(p.y);
    }
  }
  for (const ChartNote& n : chart.notes) {
    xs.Add(n.x);
    ys.Add(n.y);
  }
  // A rule widens only the axis it is measured on: a horizontal rule's value is a y value.
  for (const ChartRule& r : chart.rules) (r.horizontal ? ys : xs).Add(r.value);
  for (const ChartBand& b : chart.bands) {
    (b.horizontal ? ys : xs).Add(b.from);
    (b.horizontal ? ys : xs).Add(b.to);
  }
  const AxisTicks x = AxisFor(chart.x, xs);
  const AxisTicks y = AxisFor(chart.y, ys);
  const Frame f(chart, x, y);
  // The legend starts at the nominal height, 8 px higher when the x axis is on top and the bottom
  // margin is only 16 px. The svg grows by the legend rows, so its height can exceed chart.height.
  const double legendTop = chart.height - (chart.xAxisOnTop ? 8 : 0);
  const double height = legendTop + LegendHeight(chart, f.right - f.left);

  std::string out;
  out += fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" data-chart=\"{0}\" width=\"{1:.0f}\" height=\"{2:.0f}\" "
      "viewBox=\"0 0 {1:.0f} {2:.0f}\" font-family=\"{3}\" font-size=\"{4:.0f}\" role=\"img\" aria-label=\"{5}\">\n",
      EscapeMarkup(chart.id), chart.width, height, kFont, kFontSize, EscapeMarkup(chart.title));
  out += fmt::format("<title>{}</title>\n", EscapeMarkup(chart.title));
  out += fmt::format("<rect width=\"{:.0f}\" height=\"{:.0f}\" fill=\"#ffffff\"/>\n", chart.width, height);
  if (!chart.title.empty()) out += Text(f.left, 22, chart.title, "start", " font-size=\"15\" font-weight=\"bold\" class=\"chart-title\"");
  WriteAxes(out, chart, f, x, y);
  // The clip id comes from chart.id, so charts inlined on one page need distinct ids for each to
  // clip to its own plot.
  const std::string clip = "clip-" + chart.id;
  out += fmt::format("<clipPath id=\"{}\"><rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\"/></clipPath>\n",
                     EscapeMarkup(clip), f.left - 4, f.top - 4, f.right - f.left + 8, f.bottom - f.top + 8);
  WriteBands(out, chart, f);
  out += fmt::format("<g clip-path=\"url(#{})\">\n", EscapeMarkup(clip));
  for (const ChartSeries& s : chart.series) WriteSeries(out, s, f);
  out += "</g>\n";
  WriteRulesAndNotes(out, chart, f);
  WriteLegend(out, chart, f.left, f.right, legendTop);
  out += "</svg>\n";
  return out;
}

// Adds the XML declaration that a standalone .svg file begins with; RenderChart's string does not
// include one.
std::string ChartFile(const Chart& chart) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + RenderChart(chart);
}

}  // namespace tavro::results
