/*
 * Draws the soil column as one SVG string. Soil rows are merged into layers, and depths map
 * linearly onto a fixed pixel band. The layers, depth axis, ground line, water table and pile are
 * written in that order, so later ones paint over earlier ones. The depth range comes from the
 * stickup, the pile tip and the deepest soil row, with ticks from NiceTicks. A single local lambda
 * Y turns a depth into a y coordinate, and every element uses it.
 */
#include "results/SoilColumn.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "results/Markup.h"
#include "results/SvgChart.h"

namespace tavro::results {
namespace {

// Canvas size in pixels; depths are drawn between kTop and kBottom (530), leaving room for the two
// title lines above and a margin below.
constexpr double kWidth = 330;
constexpr double kHeight = 560;
constexpr double kTop = 48;
constexpr double kBottom = kHeight - 30;
constexpr double kColumnLeft = 56;
constexpr double kColumnRight = 232;
// Centre of the pile; its rectangle spans 6 px either side of it, inside the column's right edge.
constexpr double kPileX = 216;

const char* SoilFill(const std::string& soil) {
  if (soil == "sand") return "#f3dc94";
  if (soil == "clay") return "#b9c7a5";
  if (soil == "silt") return "#d8c3a5";
  // Any other soil name, including an empty one, gets the neutral fill.
  return "#e0e0e0";
}

// A run of soil rows of one soil between two depths.
struct Layer {
  double top = 0;
  double bottom = 0;
  std::string soil;
  size_t first = 0;  // its rows
  size_t last = 0;
};

// Walks consecutive row pairs. Each pair with increasing depth spans one interval of the first
// row's soil, and that interval joins the previous layer when it has the same soil and starts
// where that layer ends. Rows (0 sand),(3 sand),(3 clay),(8 clay) give sand 0 to 3 over rows 0 to
// 1 and clay 3 to 8 over rows 2 to 3. Fewer than two rows give no layers.
std::vector<Layer> Layers(const std::vector<SoilRowUsed>& rows) {
  std::vector<Layer> layers;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    // Two rows at the same depth, or a depth going back up, draw nothing between them.
    if (rows[i + 1].depth <= rows[i].depth) continue;  // a boundary between two soils
    const std::string& soil = rows[i].soil;
    if (!layers.empty() && layers.back().soil == soil && layers.back().bottom == rows[i].depth) {
      layers.back().bottom = rows[i + 1].depth;
      layers.back().last = i + 1;
    } else {
      layers.push_back({rows[i].depth, rows[i + 1].depth, soil, i, i + 1});
    }
  }
  return layers;
}

// The range of one soil property over a layer's rows, as "32-34".
std::string Range(const std::vector<SoilRowUsed>& rows, const Layer& l, double SoilRowUsed::*field, int decimals) {
  // Scans first to last inclusive; when all of a layer's rows hold one value, it prints once.
  double lo = rows[l.first].*field;
  double hi = lo;
  for (size_t i = l.first; i <= l.last; ++i) {
    lo = std::min(lo, rows[i].*field);
    hi = std::max(hi, rows[i].*field);
  }
  return lo == hi ? Fixed(lo, decimals) : Fixed(lo, decimals) + "–" + Fixed(hi, decimals);
}

// A layer's name and its strength: the friction angle of a sand, the
// undrained shear strength of a clay or silt.
std::pair<std::string, std::string> LayerLabel(const Results& r, const Layer& l) {
  const std::string name = l.soil.empty() ? std::string("soil") : l.soil;
  if (l.soil == "sand") return {name, "φ " + Range(r.soilRows, l, &SoilRowUsed::frictionAngle, 1) + "°"};
  if (l.soil == "clay" || l.soil == "silt") {
    // Strengths in kPa print whole; other units keep 2 decimals.
    return {name, "su " + Range(r.soilRows, l, &SoilRowUsed::shearStrength, r.units.stress == "kPa" ? 0 : 2) + " " + r.units.stress};
  }
  return {name, ""};
}

}  // namespace

std::string SoilColumnSvg(const Results& r) {
  // Depths run downward from the ground at 0, so the head of a pile with stickup sits at a
  // negative depth; a negative stickup is treated as none.
  const double head = -std::max(0.0, r.pile.stickupLength);
  double deepest = std::max(r.pile.tipDepth, 0.0);
  if (!r.soilRows.empty()) deepest = std::max(deepest, r.soilRows.back().depth);
  // Example: stickup 1 and deepest depth 20 give NiceTicks(-1, 20, 8), with step 5 and a range of
  // -5 to 20. The next lines move min to -1 - 0.03 x 21 = -1.63 and drop the -5 tick.
  AxisTicks ticks = NiceTicks(std::min(head, 0.0), deepest, 8);
  // The drawing starts just above the pile head, not at the tick below it.
  ticks.min = std::min(head, 0.0) - 0.03 * (ticks.max - std::min(head, 0.0));
  std::erase_if(ticks.values, [&](double v) { return v < ticks.min; });
  // ticks.min lands at kTop and ticks.max at kBottom, so greater depth is lower on the page.
  auto Y = [&](double d) { return kTop + (d - ticks.min) / (ticks.max - ticks.min) * (kBottom - kTop); };

  std::string out = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart soil-column\" data-chart=\"soil-column\" width=\"{0:.0f}\" "
      "height=\"{1:.0f}\" viewBox=\"0 0 {0:.0f} {1:.0f}\" font-family=\"DejaVu Sans, Liberation Sans, Arial, Helvetica, "
      "sans-serif\" font-size=\"11\" role=\"img\" aria-label=\"Soil column and pile, depths to scale\">\n"
      "<title>Soil column and pile, depths to scale</title>\n<rect width=\"{0:.0f}\" height=\"{1:.0f}\" fill=\"#ffffff\"/>\n",
      kWidth, kHeight);
  out += "<text x=\"10\" y=\"18\" font-size=\"14\" font-weight=\"bold\">Soil column and pile</text>\n";
  out += fmt::format("<text x=\"10\" y=\"34\" fill=\"#555555\">depths to scale; depth ({}) below the ground</text>\n",
                     EscapeMarkup(r.units.length));

  // Layers, the last row's soil carried below it to the bottom of the drawing.
  const std::vector<Layer> layers = Layers(r.soilRows);
  for (const Layer& l : layers) {
    out += fmt::format("<g class=\"layer\" data-soil=\"{}\"><rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" stroke=\"#7a7a7a\" stroke-width=\"0.8\"/>",
                       EscapeMarkup(l.soil), kColumnLeft, Y(l.top), kColumnRight - kColumnLeft, Y(l.bottom) - Y(l.top),
                       SoilFill(l.soil));
    const auto [name, strength] = LayerLabel(r, l);
    // The name needs one text line (14 px) of layer height and the strength a second (28 px);
    // thinner layers are drawn unlabelled.
    if (Y(l.bottom) - Y(l.top) >= 14) {
      out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-weight=\"bold\">{}</text>", kColumnLeft + 6, Y(l.top) + 13,
                         EscapeMarkup(name));
    }
    if (Y(l.bottom) - Y(l.top) >= 28 && !strength.empty()) {
      out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">{}</text>", kColumnLeft + 6, Y(l.top) + 26, EscapeMarkup(strength));
    }
    out += "</g>\n";
  }
  // Drawn only when the last row ends more than half a pixel above the drawing's bottom; it starts
  // at the ground if that row lies above it.
  if (!r.soilRows.empty() && Y(ticks.max) > Y(r.soilRows.back().depth) + 0.5) {
    const double from = std::max(0.0, r.soilRows.back().depth);
    out += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" opacity=\"0.35\"/>\n",
                       kColumnLeft, Y(from), kColumnRight - kColumnLeft, Y(ticks.max) - Y(from),
                       SoilFill(r.soilRows.back().soil));
  }

  // Depth axis.
  out += "<g class=\"axes\" fill=\"#444444\">\n";
  // Each tick is a 5 px mark left of the column, with its depth right-aligned 8 px further left,
  // at the decimals NiceTicks chose for the step.
  for (double v : ticks.values) {
    out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"#444444\"/>", kColumnLeft - 5,
                       Y(v), kColumnLeft);
    out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\">{}</text>\n", kColumnLeft - 8, Y(v) + 4,
                       Fixed(v, ticks.decimals));
  }
  out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#444444\"/>\n</g>\n",
                     kColumnLeft, kTop, kBottom);

  // Ground line.
  out += fmt::format("<line class=\"ground\" x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"#3b2b1a\" stroke-width=\"2.5\"/>\n",
                     kColumnLeft, Y(0), kColumnRight + 8);
  out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"#3b2b1a\">ground</text>\n", kColumnLeft + 6, Y(0) - 5);

  // The water table: a line across the column and its mark, where it lies
  // within the drawing.
  if (r.input.waterTable && *r.input.waterTable <= ticks.max) {
    const double y = Y(*r.input.waterTable);
    const double mark = kColumnRight - 52;
    out += fmt::format("<g class=\"water-table\"><line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" "
                       "stroke=\"#1f5fa8\" stroke-width=\"1.6\" stroke-dasharray=\"6 3\"/>",
                       kColumnLeft, y, kColumnRight);
    out += fmt::format("<path d=\"M{0:.1f},{1:.1f} l-6,-9 h12 z\" fill=\"#1f5fa8\"/>", mark, y - 1);
    // Below its line where the ground's label stands above it.
    const double labelY = std::abs(y - Y(0)) < 14 ? y + 13 : y - 3;
    out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\" fill=\"#1f5fa8\" stroke=\"#ffffff\" "
                       "stroke-width=\"3\" paint-order=\"stroke\">water {} {}</text></g>\n",
                       mark - 9, labelY, Fixed(*r.input.waterTable, 2), EscapeMarkup(r.units.length));
  }

  // The pile, drawn wider than to scale, and its tip.
  const double pileTop = Y(head);
  const double pileBottom = Y(r.pile.tipDepth);
  out += fmt::format("<g class=\"pile\"><rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"12\" height=\"{:.1f}\" fill=\"#4d4d4d\"/>",
                     kPileX - 6, pileTop, std::max(1.0, pileBottom - pileTop));
  // The tip line starts 14 px left of the pile centre and runs 8 px past the column, with the tip
  // label just right of it.
  out += fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{2:.1f}\" y2=\"{1:.1f}\" stroke=\"#c0392b\" stroke-width=\"2\"/>",
                     kPileX - 14, pileBottom, kColumnRight + 8);
  out += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-weight=\"bold\" fill=\"#c0392b\" stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\">tip {} {}</text></g>\n",
                     kColumnRight + 10, pileBottom + 4, Fixed(r.pile.tipDepth, 2), EscapeMarkup(r.units.length));
  return out + "</svg>\n";
}

}  // namespace tavro::results
