/*
 * Builds chart descriptions for a completed run as data: series of points, rules, notes and bands,
 * with titles and axis settings. `ResultCharts` fixes their order: cone resistance, total
 * capacity, one chart per method, design charts for directions analysed separately, then the
 * load-transfer charts when the load transfer was computed. Movements pass through `MovementUnit`,
 * so metres are shown as millimetres. On the capacity, load and cone charts, depth or penetration
 * runs downward on the y axis and the x axis sits on top.
 */
#include "results/ResultCharts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "results/Markup.h"
#include "results/ResultsNames.h"

namespace tavro::results {
namespace {

// Colours that stay apart for colour-blind readers and in grey print.
constexpr std::array<const char*, 9> kMethodColors = {"#0072B2", "#E69F00", "#009E73", "#D55E00", "#CC79A7",
                                                      "#56B4E9", "#8C564B", "#332288", "#999933"};
// Ten colours, the same as the ten curves a t-z chart holds, so no colour repeats within one t-z
// chart.
constexpr std::array<const char*, 10> kCurveColors = {"#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00",
                                                      "#56B4E9", "#8C564B", "#332288", "#999933", "#444444"};
constexpr const char* kSideColor = "#0072B2";
constexpr const char* kTipColor = "#D55E00";
constexpr const char* kTotalColor = "#1a1a1a";
constexpr const char* kRequiredColor = "#c0392b";

// An empty unit adds nothing; "kN" becomes " (kN)".
std::string Unit(const std::string& unit) { return unit.empty() ? std::string() : " (" + unit + ")"; }

// Pile tip rule of the capacity charts.
ChartRule TipRule(const Results& r) {
  // Placed at the embedded length and labelled with two decimals and the length unit.
  return {r.pile.embeddedLength, true, "pile tip, " + Fixed(r.pile.embeddedLength, 2) + " " + r.units.length};
}

// The style changes each time the ten colours run out: i from 0 to 9 is solid, 10 to 19 dashed, 20
// to 29 dotted, and 30 is solid again.
LineStyle CurveLine(size_t i) {
  static constexpr std::array<LineStyle, 3> kLines = {LineStyle::kSolid, LineStyle::kDashed, LineStyle::kDotted};
  return kLines[(i / kCurveColors.size()) % kLines.size()];
}

// The right end of a t-z chart's movement axis: past the movement where
// every curve has reached the transfer it then holds to its last point (a
// far point that only carries the curve on), so that the rise of the
// curves is not squeezed against the axis. None when no curve has such a
// tail.
std::optional<double> MovementAxisEnd(const std::vector<const TzCurveResult*>& curves, size_t first, size_t last,
                                      double factor) {
  double settled = 0;
  double end = 0;
  for (size_t i = first; i < last; ++i) {
    const std::vector<CurvePoint>& p = curves[i]->points;
    // k walks back to the first point of the flat tail. Values 0, 5, 8, 8, 8 leave k at 2. The
    // points must not be empty, and `TzCurvesCharts` drops empty curves.
    size_t k = p.size() - 1;
    while (k > 0 && p[k - 1].value == p.back().value) --k;
    settled = std::max(settled, p[k].movement * factor);
    end = std::max(end, p.back().movement * factor);
  }
  // With settled 2 and end 10, the axis ends at `NiceTicks(0, 4).max`. With settled 6 and end 10,
  // 12 is not below 10, so the default axis is used. The negated test also rejects NaN.
  if (!(settled > 0) || settled * 2 >= end) return std::nullopt;
  return NiceTicks(0, settled * 2).max;
}

// Dereferences `r.design`, so it needs a design result. Both callers pass a direction taken from
// one.
std::string RequiredLabel(const Results& r, const DesignDirection& d) {
  return "required " + Fixed(d.requiredCapacity, 1) + " " + r.units.force + (r.design->factoredCapacity ? ", factored" : "");
}

// The first answer with the given method number, or nullptr when the check gave that method none.
const DesignMethodAnswer* AnswerOf(const DesignDirection& d, int32_t method) {
  for (const DesignMethodAnswer& a : d.methods) {
    if (a.method == method) return &a;
  }
  return nullptr;
}

// The required capacity as a line, and each answered method's required
// penetration marked on it, labelled with the method's name when `named`.
void AddRequired(Chart& c, const Results& r, const DesignDirection& d, bool named) {
  // One line at the required capacity. Each answered method then gets a note at the point
  // (required capacity, required penetration).
  c.rules.push_back({d.requiredCapacity, false, RequiredLabel(r, d), kRequiredColor});
  for (const DesignMethodAnswer& a : d.methods) {
    if (!a.requiredPenetration) continue;
    // Named notes take the method's colour; unnamed ones take the colour of the required line.
    c.notes.push_back({d.requiredCapacity, *a.requiredPenetration,
                       (named ? a.name + " " : std::string()) + Fixed(*a.requiredPenetration, 2) + " " + r.units.length,
                       named ? MethodColor(a.method) : kRequiredColor});
  }
}

}  // namespace

// The first direction answered from the run's own analysis. Null when there is no design result,
// it was not answered, or every direction needed a second analysis.
const DesignDirection* OwnDesignDirection(const Results& r) {
  if (!r.design || !r.design->answered) return nullptr;
  for (const DesignDirection& d : r.design->directions) {
    if (!d.separateAnalysis) return &d;
  }
  return nullptr;
}

// Method numbers 1 to 9 index the palette; any other number gets grey.
std::string MethodColor(int32_t method) {
  if (method >= 1 && method <= static_cast<int32_t>(kMethodColors.size())) return kMethodColors[static_cast<size_t>(method - 1)];
  return "#444444";
}

// A movement of 0.0125 m is shown as 12.5 mm. Any other unit is kept with factor 1.
MovementDisplay MovementUnit(const Results& r) {
  if (r.units.movement == "m") return {"mm", 1000};
  return {r.units.movement, 1};
}

// The tolerance is relative to the ultimate total, with a floor of 1e-9 for small values. One
// differing node is enough to return true.
bool HasFactoredCapacity(const MethodResult& m) {
  for (const NodeResult& n : m.nodes) {
    if (std::abs(n.total - n.totalUltimate) > 1e-9 * std::max(1.0, std::abs(n.totalUltimate))) return true;
  }
  return false;
}

Chart TotalCapacityChart(const Results& r) {
  Chart c;
  c.id = "capacity-totals";
  c.title = "Ultimate capacity against penetration, every method";
  c.x.title = "Ultimate total capacity" + Unit(r.units.force);
  c.y.title = "Penetration" + Unit(r.units.length);
  c.y.downward = true;
  c.xAxisOnTop = true;
  c.height = 520;
  // The value at the tip goes into the legend: labels beside the points
  // would crowd each other where the methods end close together.
  for (const MethodResult& m : r.methods) {
    std::string name = m.name;
    if (!m.nodes.empty()) name += ": " + Fixed(m.nodes.back().totalUltimate, 1) + " " + r.units.force + " at the tip";
    ChartSeries s{name, m.key + "-total", {}, MethodColor(m.method), LineStyle::kSolid, false, 2.5};
    for (const NodeResult& n : m.nodes) s.points.push_back({n.totalUltimate, n.penetration});
    c.series.push_back(std::move(s));
    // The dashed factored line is added only where it differs from the ultimate one, in the
    // method's own colour.
    if (HasFactoredCapacity(m)) {
      ChartSeries f{m.name + " factored", m.key + "-factored", {}, MethodColor(m.method), LineStyle::kDashed, false, 2};
      for (const NodeResult& n : m.nodes) f.points.push_back({n.total, n.penetration});
      c.series.push_back(std::move(f));
    }
    if (!m.nodes.empty()) {
      const NodeResult& tip = m.nodes.back();
      // The note has an empty label and only marks the tip point in the method's colour.
      c.notes.push_back({tip.totalUltimate, tip.penetration, "", MethodColor(m.method)});
    }
  }
  c.rules.push_back(TipRule(r));
  // Every answered method's required penetration is marked and labelled with the method's name.
  if (const DesignDirection* d = OwnDesignDirection(r)) AddRequired(c, r, *d, true);
  return c;
}

Chart MethodCapacityChart(const Results& r, const MethodResult& m) {
  Chart c;
  c.id = "capacity-" + m.key;
  c.title = m.name + ": capacity against penetration";
  c.x.title = "Capacity" + Unit(r.units.force);
  c.y.title = "Penetration" + Unit(r.units.length);
  c.y.downward = true;
  c.xAxisOnTop = true;
  c.width = 510;
  c.height = 460;
  ChartSeries side{"side", m.key + "-side", {}, kSideColor, LineStyle::kDashed, false, 2};
  ChartSeries tip{"tip", m.key + "-tip", {}, kTipColor, LineStyle::kDotted, false, 2.5};
  ChartSeries total{"total", m.key + "-total", {}, kTotalColor, LineStyle::kSolid, false, 2.5};
  ChartSeries factored{"total, factored", m.key + "-factored", {}, MethodColor(m.method), LineStyle::kDashed, false, 2};
  // All four series are filled, but the factored one is kept only when `HasFactoredCapacity` finds
  // a difference.
  for (const NodeResult& n : m.nodes) {
    side.points.push_back({n.sideUltimate, n.penetration});
    tip.points.push_back({n.tipUltimate, n.penetration});
    total.points.push_back({n.totalUltimate, n.penetration});
    factored.points.push_back({n.total, n.penetration});
  }
  c.series = {std::move(side), std::move(tip), std::move(total)};
  if (HasFactoredCapacity(m)) c.series.push_back(std::move(factored));
  if (!m.nodes.empty()) {
    const NodeResult& n = m.nodes.back();
    c.notes.push_back({n.totalUltimate, n.penetration, Fixed(n.totalUltimate, 1) + " " + r.units.force, kTotalColor});
  }
  c.rules.push_back(TipRule(r));
  if (const DesignDirection* d = OwnDesignDirection(r)) {
    // The line on every method's chart; the mark where the check answers
    // for the method.
    const DesignMethodAnswer* a = AnswerOf(*d, m.method);
    // A copy holding only this method's answer, so `AddRequired` marks this method alone, without
    // its name.
    DesignDirection one = *d;
    one.methods.clear();
    if (a != nullptr) one.methods.push_back(*a);
    AddRequired(c, r, one, false);
    // `rules.back()` is the required line that `AddRequired` has just added.
    if (a != nullptr && !a->requiredPenetration) c.rules.back().label += ": not reached";
  }
  return c;
}

Chart LoadSettlementChart(const Results& r) {
  const MovementDisplay mv = MovementUnit(r);
  Chart c;
  c.id = "load-settlement";
  c.title = "Load against settlement";
  c.x.title = "Load" + Unit(r.units.force);
  c.y.title = "Movement" + Unit(mv.unit);
  c.y.downward = true;
  c.xAxisOnTop = true;
  ChartSeries head{"pile head: head load, head movement", "head", {}, "#0072B2", LineStyle::kSolid, true, 2.5};
  ChartSeries tip{"pile tip: tip load, tip movement", "tip", {}, "#D55E00", LineStyle::kDashed, true, 2};
  // Loads are plotted as they are; movements are scaled to the displayed unit.
  for (const LoadSettlementPoint& p : r.loadTransfer.loadSettlement) {
    head.points.push_back({p.headLoad, p.headMovement * mv.factor});
    tip.points.push_back({p.tipLoad, p.tipMovement * mv.factor});
  }
  c.series = {std::move(head), std::move(tip)};
  return c;
}

Chart LoadDistributionChart(const Results& r) {
  const MovementDisplay mv = MovementUnit(r);
  Chart c;
  c.id = "load-distribution";
  c.title = "Axial load along the pile at each point of the load-settlement curve";
  c.x.title = "Axial load" + Unit(r.units.force);
  c.y.title = "Distance from the pile head" + Unit(r.units.length);
  c.y.downward = true;
  c.xAxisOnTop = true;
  c.height = 480;
  const auto& ls = r.loadTransfer.loadSettlement;
  // Distributions pair with load-settlement points by index. Distributions beyond that list are
  // labelled by tip movement only.
  for (size_t i = 0; i < r.loadTransfer.distributions.size(); ++i) {
    const LoadDistribution& d = r.loadTransfer.distributions[i];
    std::string name = "tip " + Significant(d.tipMovement * mv.factor, 3) + " " + mv.unit;
    if (i < ls.size()) name = "head " + Fixed(ls[i].headLoad, 1) + " " + r.units.force + ", " + name;
    // Ids count from 1. Colours repeat every ten, and the line style tells the repeats apart.
    ChartSeries s{name, fmt::format("distribution-{}", i + 1), {}, kCurveColors[i % kCurveColors.size()], CurveLine(i), false, 1.8};
    for (const LoadDistributionPoint& e : d.elements) s.points.push_back({e.load, e.distance});
    c.series.push_back(std::move(s));
  }
  return c;
}

// Only curves in the soil range that have points are drawn, ten to a chart. With 23 such curves
// there are three charts, ids "tz-curves", "tz-curves-2" and "tz-curves-3", and each title names
// its first and last curve numbers.
std::vector<Chart> TzCurvesCharts(const Results& r, bool verification) {
  constexpr size_t kCurvesPerChart = 10;
  const MovementDisplay mv = MovementUnit(r);
  const std::string id = verification ? "verification-curves" : "tz-curves";
  const std::string title = verification ? "t-z curves for verification" : "t-z curves at the listing depths";
  std::vector<const TzCurveResult*> drawn;
  for (const TzCurveResult& curve : verification ? r.loadTransfer.verificationCurves : r.loadTransfer.curves) {
    if (curve.inSoilRange && !curve.points.empty()) drawn.push_back(&curve);
  }
  std::vector<Chart> charts;
  for (size_t first = 0; first < drawn.size(); first += kCurvesPerChart) {
    const size_t last = std::min(drawn.size(), first + kCurvesPerChart);
    Chart c;
    c.id = first == 0 ? id : fmt::format("{}-{}", id, first / kCurvesPerChart + 1);
    c.title = title;
    if (drawn.size() > kCurvesPerChart) c.title += fmt::format(", curves {} to {}", drawn[first]->number, drawn[last - 1]->number);
    c.x.title = "Pile movement z" + Unit(mv.unit);
    c.y.title = "Unit load transfer t" + Unit(r.units.transfer);
    // Each chart computes its own axis end from its own curves only.
    c.x.max = MovementAxisEnd(drawn, first, last, mv.factor);
    for (size_t i = first; i < last; ++i) {
      const TzCurveResult& curve = *drawn[i];
      ChartSeries s{fmt::format("{}: {} {} ({})", curve.number, Fixed(curve.depth, 2), r.units.length, curve.shape),
                    fmt::format("curve-{}", curve.number), {}, kCurveColors[(i - first) % kCurveColors.size()],
                    LineStyle::kSolid, true, 1.8};
      for (const CurvePoint& p : curve.points) s.points.push_back({p.movement * mv.factor, p.value});
      c.series.push_back(std::move(s));
    }
    charts.push_back(std::move(c));
  }
  return charts;
}

Chart TipCurveChart(const Results& r) {
  const MovementDisplay mv = MovementUnit(r);
  Chart c;
  c.id = "tip-curve";
  c.title = "Tip load against tip movement";
  c.x.title = "Tip movement" + Unit(mv.unit);
  c.y.title = "Tip load" + Unit(r.units.force);
  c.width = 560;
  ChartSeries s{"tip curve", "tip-curve", {}, "#D55E00", LineStyle::kSolid, true, 2.5};
  for (const CurvePoint& p : r.loadTransfer.tipCurve) s.points.push_back({p.movement * mv.factor, p.value});
  c.series.push_back(std::move(s));
  return c;
}

// One chart per loading direction that needed a second analysis, drawn from that analysis's
// capacities. Methods without an answer in the direction are skipped.
std::vector<Chart> DesignCapacityCharts(const Results& r) {
  std::vector<Chart> charts;
  if (!r.design || !r.design->answered) return charts;
  const bool factored = r.design->factoredCapacity;
  for (const DesignDirection& d : r.design->directions) {
    if (!d.separateAnalysis) continue;
    const std::string loading = LoadingName(d.loadingType);
    Chart c;
    c.id = "design-" + loading;
    c.title = "Capacity in " + loading + " against penetration (a second analysis)";
    c.x.title = std::string(factored ? "LRFD-factored" : "Ultimate") + " total capacity in " + loading + Unit(r.units.force);
    c.y.title = "Penetration" + Unit(r.units.length);
    c.y.downward = true;
    c.xAxisOnTop = true;
    c.height = 520;
    for (const MethodResult& m : d.capacities) {
      if (AnswerOf(d, m.method) == nullptr) continue;
      ChartSeries s{m.name, m.key + "-total", {}, MethodColor(m.method), LineStyle::kSolid, false, 2.5};
      // Plots factored totals when the check works on factored capacity, otherwise ultimate
      // totals.
      for (const NodeResult& n : m.nodes) s.points.push_back({factored ? n.total : n.totalUltimate, n.penetration});
      c.series.push_back(std::move(s));
    }
    c.rules.push_back(TipRule(r));
    AddRequired(c, r, d, true);
    charts.push_back(std::move(c));
  }
  return charts;
}

std::optional<Chart> ConeResistanceChart(const Results& r) {
  // Drawn only when cptMethodsEnabled is exactly 1.
  if (r.input.cptMethodsEnabled != 1) return std::nullopt;
  const bool si = r.unitSystem == kSi;
  // Cone resistance in ksf or MPa: the profile is given in psf or kPa, the
  // soil rows hold ksf or kPa.
  ChartSeries s{"", "cone-resistance", {}, "#0072B2", LineStyle::kSolid, false, 1.6};
  std::string source;
  if (!r.cpt.points.empty()) {
    // Profile values are divided by 1000 in both unit systems, so psf becomes ksf and kPa becomes
    // MPa.
    for (const CptPoint& p : r.cpt.points) s.points.push_back({p.coneResistance / 1000, p.depth});
    s.name = "CPT profile";
  } else {
    bool any = false;
    for (const SoilRowUsed& row : r.soilRows) {
      // SI rows in kPa are divided into MPa; other rows, already in ksf, are kept.
      s.points.push_back({si ? row.coneResistance / 1000 : row.coneResistance, row.depth});
      any = any || row.coneResistance > 0;
    }
    // Rows whose cone resistance is all zero give no chart.
    if (!any) return std::nullopt;
    s.name = "soil rows";
  }
  Chart c;
  c.id = "cone-resistance";
  c.title = "Cone resistance";
  c.x.title = std::string("qc") + (si ? " (MPa)" : " (ksf)");
  c.y.title = "Depth" + Unit(r.units.length);
  c.y.downward = true;
  c.xAxisOnTop = true;
  c.width = 300;
  c.height = 560;
  double deepest = r.pile.tipDepth;
  if (!r.soilRows.empty()) deepest = std::max(deepest, r.soilRows.back().depth);
  // The depth axis reaches a round value at or below the deeper of the pile tip and the last soil
  // row.
  c.y.max = NiceTicks(0, deepest, 8).max;
  c.series.push_back(std::move(s));
  // The zone over which the tip resistance is averaged: 1.5 diameters
  // above and below the tip.
  const double zone = 1.5 * r.pile.outsideDiameter / (si ? 1000 : 12);
  // The divisor turns the diameter into length units. An outside diameter of 24 outside SI gives a
  // zone of 1.5 × 24 / 12 = 3, so the band spans 3 above to 3 below the tip.
  c.bands.push_back({r.pile.tipDepth - zone, r.pile.tipDepth + zone, true, "tip ± 1.5 D", "#d55e00"});
  c.rules.push_back({r.pile.tipDepth, true, "pile tip, " + Fixed(r.pile.tipDepth, 2) + " " + r.units.length, "#c0392b"});
  return c;
}

// An incomplete run gets no charts. The total capacity chart needs at least one method.
std::vector<Chart> ResultCharts(const Results& r) {
  std::vector<Chart> charts;
  if (r.status != RunStatus::kCompleted) return charts;
  if (auto cpt = ConeResistanceChart(r)) charts.push_back(std::move(*cpt));
  if (!r.methods.empty()) charts.push_back(TotalCapacityChart(r));
  for (const MethodResult& m : r.methods) charts.push_back(MethodCapacityChart(r, m));
  for (Chart& c : DesignCapacityCharts(r)) charts.push_back(std::move(c));
  const LoadTransferResult& t = r.loadTransfer;
  // The load-transfer charts follow only when the load transfer was computed, each one only if its
  // data is not empty.
  if (!t.computed) return charts;
  if (!t.loadSettlement.empty()) charts.push_back(LoadSettlementChart(r));
  if (!t.distributions.empty()) charts.push_back(LoadDistributionChart(r));
  for (Chart& c : TzCurvesCharts(r, false)) charts.push_back(std::move(c));
  if (!t.tipCurve.empty()) charts.push_back(TipCurveChart(r));
  for (Chart& c : TzCurvesCharts(r, true)) charts.push_back(std::move(c));
  return charts;
}

}  // namespace tavro::results
