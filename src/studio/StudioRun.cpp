// POST /api/run: the case analysed in memory, answered with what the page
// shows: the summary at the pile tip, the design answer, the messages and
// the charts of the HTML report (with the pinned results drawn faintly on
// the capacity and load-settlement charts), or the problems of the case,
// each at its key.
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "results/ResultCharts.h"
#include "results/SvgChart.h"
#include "studio/StudioHandlers.h"
#include "studio/StudioJson.h"
#include "tavro/Analysis.h"

namespace tavro::studio {
namespace {

// The charts that show the pinned results, and the most pins and points
// a request may carry.
constexpr const char* kPinnedCharts[] = {"capacity-totals", "load-settlement"};
// Per request: 8 pins, 24 series per pin and chart, and 4000 points per series; PinnedSeries
// throws std::invalid_argument past any of them, which Handle answers with 400.
constexpr size_t kMaxPins = 8;
constexpr size_t kMaxPinSeries = 24;
constexpr size_t kMaxPinPoints = 4000;
// Colours cycle by pin number: pin 1 takes the first colour, and pin 5 takes the first again.
constexpr const char* kPinColors[] = {"#7f7f7f", "#b07aa1", "#9c755f", "#76b7b2"};

bool PinnedChart(const std::string& id) {
  for (const char* pinned : kPinnedCharts) {
    if (id == pinned) return true;
  }
  return false;
}

// JSON holds no NaN or infinity, so such values go out as null.
Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

template <typename T>
Json Optional(const std::optional<T>& value) {
  return value ? Number(*value) : Json(nullptr);
}

// Words for the page beside the numeric status; a value outside the listed ones gives "unknown".
const char* StatusText(RunStatus status) {
  switch (status) {
    case RunStatus::kCompleted: return "completed";
    case RunStatus::kStoppedByCheck: return "stopped by a check";
    case RunStatus::kFatalInput: return "refused input";
    case RunStatus::kOutputFailure: return "output failure";
    case RunStatus::kInternalError: return "internal error";
  }
  return "unknown";
}

// Each method is summarised at its last node, the pile tip, and a method with no nodes is left
// out. The load-settlement curve goes out as [load, movement] pairs.
Json SummaryJson(const Results& results) {
  Json methods = Json::array();
  for (const MethodResult& method : results.methods) {
    if (method.nodes.empty()) continue;
    const NodeResult& tip = method.nodes.back();
    methods.push_back({{"method", method.method}, {"key", method.key}, {"name", method.name},
                       {"selected", method.selected}, {"side", Number(tip.sideUltimate)},
                       {"tip", Number(tip.tipUltimate)}, {"total", Number(tip.totalUltimate)},
                       {"factoredTotal", Number(tip.total)}, {"plugLength", Number(tip.plugLength)}});
  }
  Json loadSettlement = Json::array();
  for (const LoadSettlementPoint& p : results.loadTransfer.loadSettlement) {
    loadSettlement.push_back({Number(p.headLoad), Number(p.headMovement)});
  }
  return {{"embeddedLength", Number(results.pile.embeddedLength)},
          {"tipDepth", Number(results.pile.tipDepth)},
          {"outsideDiameter", Number(results.pile.outsideDiameter)},
          {"methods", std::move(methods)},
          {"loadSettlement", std::move(loadSettlement)}};
}

Json DesignJson(const Results& results) {
  // A run without a design answer gives JSON null for "design".
  if (!results.design) return nullptr;
  const DesignResult& design = *results.design;
  Json directions = Json::array();
  for (const DesignDirection& direction : design.directions) {
    Json methods = Json::array();
    for (const DesignMethodAnswer& answer : direction.methods) {
      methods.push_back({{"method", answer.method}, {"key", answer.key}, {"name", answer.name},
                         {"capacityAtTip", Number(answer.capacityAtTip)},
                         {"utilisation", Optional(answer.utilisation)},
                         {"requiredPenetration", Optional(answer.requiredPenetration)},
                         {"shortfall", Number(answer.shortfall)}});
    }
    // loadingType 1 is written as tension, and any other value as compression.
    directions.push_back({{"loading", direction.loadingType == 1 ? "tension" : "compression"},
                          {"load", Number(direction.load)},
                          {"requiredCapacity", Number(direction.requiredCapacity)},
                          {"governingMethod", direction.governingMethod},
                          {"governingPenetration", Optional(direction.governingPenetration)},
                          {"methods", std::move(methods)}});
  }
  return {{"answered", design.answered},
          {"problem", design.problem},
          {"factoredCapacity", design.factoredCapacity},
          {"directions", std::move(directions)}};
}

// The pinned series of the request's pins for the chart `id`, drawn faintly.
// A pin is {name, series: {CHART: [{name, points: [[x, y], ...]}]}}.
std::vector<results::ChartSeries> PinnedSeries(const Json& pins, const std::string& id) {
  // A pins value that is not an array draws nothing rather than failing.
  std::vector<results::ChartSeries> drawn;
  if (!pins.is_array()) return drawn;
  size_t pinIndex = 0;
  for (const Json& pin : pins) {
    // The count covers every pin, not only those with series for this chart, so a ninth pin is
    // refused even when it holds nothing for `id`; the check runs before the increment, so indexes
    // 0 to 7 pass.
    if (pinIndex >= kMaxPins) throw std::invalid_argument("at most 8 pins are drawn");
    if (!pin.is_object()) throw std::invalid_argument("a pin must be an object");
    const std::string pinName = TextMember(pin, "name", "pin " + std::to_string(pinIndex + 1));
    const auto series = pin.find("series");
    // pinIndex is raised before the skip, so it numbers pins from 1 in request order whether or
    // not they are drawn; a key such as pin-2-3 is the second pin and the third series drawn for
    // this chart.
    ++pinIndex;
    if (series == pin.end() || !series->is_object() || !series->contains(id)) continue;
    const Json& list = (*series)[id];
    if (!list.is_array() || list.size() > kMaxPinSeries) throw std::invalid_argument("a pin's series must be a short list");
    for (const Json& line : list) {
      if (!line.is_object()) throw std::invalid_argument("a pinned series must be an object");
      results::ChartSeries s;
      // Each part of the label is cut to 80 bytes; a pin named P with a line named API gives "P:
      // API".
      s.name = pinName.substr(0, 80) + ": " + TextMember(line, "name").substr(0, 80);
      s.key = "pin-" + std::to_string(pinIndex) + "-" + std::to_string(drawn.size() + 1);
      s.color = kPinColors[(pinIndex - 1) % std::size(kPinColors)];
      s.line = results::LineStyle::kDotted;
      s.width = 1.2;
      const auto points = line.find("points");
      if (points == line.end() || !points->is_array() || points->size() > kMaxPinPoints) {
        throw std::invalid_argument("a pinned series needs its points, at most 4000");
      }
      for (const Json& point : *points) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
          throw std::invalid_argument("a pinned point is a pair of numbers");
        }
        const double x = point[0].get<double>();
        const double y = point[1].get<double>();
        // Coordinates larger than 1e12 in size are refused as well as non-finite ones.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e12 || std::fabs(y) > 1e12) {
          throw std::invalid_argument("a pinned point must be finite");
        }
        s.points.push_back({x, y});
      }
      drawn.push_back(std::move(s));
    }
  }
  return drawn;
}

// The charts the page shows: those a design is read from at each edit (the
// cone resistance, the capacity of every method, the design check's, the
// load-settlement curve and the load along the pile), or every chart of
// the HTML report when the page asks for all.
std::vector<results::Chart> StudioCharts(const Results& r, bool all) {
  // With all, or after a run that did not complete, every chart of the report is drawn; otherwise
  // only the kinds named above, each only when its data is there.
  if (all || r.status != RunStatus::kCompleted) return results::ResultCharts(r);
  std::vector<results::Chart> charts;
  if (auto cpt = results::ConeResistanceChart(r)) charts.push_back(std::move(*cpt));
  if (!r.methods.empty()) charts.push_back(results::TotalCapacityChart(r));
  for (results::Chart& c : results::DesignCapacityCharts(r)) charts.push_back(std::move(c));
  if (r.loadTransfer.computed && !r.loadTransfer.loadSettlement.empty()) charts.push_back(results::LoadSettlementChart(r));
  if (r.loadTransfer.computed && !r.loadTransfer.distributions.empty()) {
    charts.push_back(results::LoadDistributionChart(r));
  }
  return charts;
}

// The series of a pinned chart as a pin keeps them.
Json SeriesToPin(const results::Chart& chart) {
  Json list = Json::array();
  // Non-finite points are dropped here, so a pin made from this list passes the finiteness check
  // of PinnedSeries when it is sent back.
  for (const results::ChartSeries& s : chart.series) {
    Json points = Json::array();
    for (const results::ChartPoint& p : s.points) {
      if (std::isfinite(p.x) && std::isfinite(p.y)) points.push_back({p.x, p.y});
    }
    list.push_back({{"name", s.name}, {"points", std::move(points)}});
  }
  return list;
}

}  // namespace

// Problems of the case are answered with 200 and ok false, where save and outputs answer 422.
Response RunResponse(const Request& request, const StudioOptions& options) {
  const Json body = ParseBody(request.body);
  const auto caseJson = body.find("case");
  if (caseJson == body.end()) throw std::invalid_argument("the request holds no case");
  const ReadOutcome outcome = ReadStudioCase(*caseJson, TextMember(body, "name"), options);
  Json answer;
  if (!outcome.read) {
    answer = {{"ok", false}, {"problems", ProblemsJson(outcome.problems)}};
    return {200, "application/json", answer.dump()};
  }
  const casefile::Case& read = *outcome.read;
  RunOptions run;
  run.inputFile = outcome.file.filename().string();
  const Results results = Analyze(read.input, read.cpt, run);
  // Without pins, the empty array draws no pinned series.
  const Json pins = body.contains("pins") ? body["pins"] : Json::array();

  Json messages = Json::array();
  for (const RunMessage& message : results.messages) {
    // severity and status go out as their enums' integer values; statusText carries the words.
    messages.push_back({{"severity", static_cast<int>(message.severity)}, {"text", message.text}});
  }
  Json charts = Json::array();
  Json pinnable = Json::object();
  // Charts are drawn only for a completed run; a run stopped by a check is still ok but carries no
  // charts.
  if (results.status == RunStatus::kCompleted) {
    // Any "charts" text but all gives the short set, and a non-text value throws.
    const bool all = TextMember(body, "charts") == "all";
    for (results::Chart& chart : StudioCharts(results, all)) {
      if (PinnedChart(chart.id)) {
        // The pinnable series are taken before the pins are added, so pinning this run keeps only
        // its own lines and never the pins already drawn on it.
        pinnable[chart.id] = SeriesToPin(chart);
        for (results::ChartSeries& s : PinnedSeries(pins, chart.id)) chart.series.push_back(std::move(s));
      }
      charts.push_back({{"id", chart.id}, {"title", chart.title}, {"svg", results::RenderChart(chart)}});
    }
  }
  answer = {{"ok", results.status == RunStatus::kCompleted || results.status == RunStatus::kStoppedByCheck},
            {"status", static_cast<int>(results.status)},
            {"statusText", StatusText(results.status)},
            {"problems", Json::array()},
            {"notes", ProblemsJson(read.notes)},
            {"units", {{"length", results.units.length}, {"force", results.units.force},
                       {"diameter", results.units.diameter}, {"movement", results.units.movement}}},
            {"summary", SummaryJson(results)},
            {"design", DesignJson(results)},
            {"messages", std::move(messages)},
            {"charts", std::move(charts)},
            {"pinnable", std::move(pinnable)}};
  // A refused input or an internal error turns ok false, and its error messages become the
  // problems with an empty key, since they belong to no case-file key.
  if (results.status == RunStatus::kFatalInput || results.status == RunStatus::kInternalError) {
    answer["ok"] = false;
    Json problems = Json::array();
    for (const RunMessage& message : results.messages) {
      if (message.severity == Severity::kError) problems.push_back({{"key", ""}, {"text", message.text}});
    }
    answer["problems"] = std::move(problems);
  }
  return {200, "application/json", answer.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace tavro::studio
