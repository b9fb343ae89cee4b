/*
 * Builds the summary half of the results page, which both the full page and the embeddable
 * fragment use. It writes a status banner, the design check, and a grid of the soil column, an
 * optional cone-resistance chart and the pile, tip-capacity and head-movement tables. The capacity
 * and load-settlement charts follow. Everything is appended to one string in page order from the
 * given Results, and a run that did not complete gets the banner alone. The fragment can prefix
 * every id and each reference to one, and ScopedStyle rewrites the page style sheet so its rules
 * apply only under a chosen selector.
 */
#include "results/HtmlSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "results/HtmlParts.h"
#include "results/HtmlStyle.h"
#include "results/Markup.h"
#include "results/ResultCharts.h"
#include "results/ResultsNames.h"
#include "results/SoilColumn.h"
#include "results/SvgChart.h"
#include "sections/SteelSections.h"

namespace tavro::results {
namespace {

using html::E;
using html::Force;
using html::Length;
using html::MethodLabel;
using html::Row;

// Pile type number that PileTable treats as an H-pile; it switches the table to section rows and
// adds the note on the single area.
constexpr int32_t kHPileType = 6;

// Counts the messages of one severity, leaving out design-check messages, which DesignSection
// shows instead.
size_t CountSeverity(const Results& r, Severity s) {
  size_t n = 0;
  for (const RunMessage& m : r.messages) n += m.severity == s && !IsDesignMessage(m) ? 1 : 0;
  return n;
}

// A failed run gets the fail banner with its status name as data-status, the status sentence and
// the text of every message, design ones included. Nothing else follows it.
void StatusBanner(std::string& out, const Results& r) {
  if (r.status != RunStatus::kCompleted) {
    out += "<div class=\"banner fail\" id=\"status\" data-status=\"" + std::string(StatusName(r.status)) + "\">\n";
    out += "<p><strong>" + E(StatusSentence(r.status)) + "</strong> No results were computed.</p>\n";
    for (const RunMessage& m : r.messages) out += "<p>" + E(m.text) + "</p>\n";
    out += "</div>\n";
    return;
  }
  // Errors are counted together with warnings. One message reads 1 warning and three read 3
  // warnings, and any count above zero switches the banner to its warn colour.
  const size_t warnings = CountSeverity(r, Severity::kWarning) + CountSeverity(r, Severity::kError);
  out += fmt::format("<div class=\"banner{}\" id=\"status\" data-status=\"completed\">", warnings > 0 ? " warn" : "");
  out += "<p><strong>The analysis completed.</strong> ";
  if (warnings > 0) {
    out += fmt::format("{} warning{}: see <a href=\"#messages\">Messages</a> and the notes under the charts.", warnings,
                       warnings == 1 ? "" : "s");
  } else {
    out += "No warnings.";
  }
  out += "</p></div>\n";
}

// The pile as a designer names it: an H-pile by its section, a section
// given by its perimeter by that perimeter and the circle the engine takes
// for it, a circular pile by its diameters.
void PileTable(std::string& out, const Results& r) {
  const ResultUnits& u = r.units;
  const AnalysisInput& in = r.input;
  const InputUnits iu = InputUnitsFor(r.unitSystem);
  // The section is looked up only when a name was given. FindSection may still return null, and
  // then the rows drawn from the section are left out.
  const bool hPile = in.pileType == kHPileType;
  const sections::SteelSection* section = in.section.empty() ? nullptr : sections::FindSection(in.section);
  out += "<h3>Pile</h3>\n<table class=\"pile\">\n";
  if (hPile) {
    // An H-pile is named by its section when one is given. Other piles are named by their type
    // name, with open- or closed-ended taken from the pile result.
    Row(out, "Type", "H-pile" + (in.section.empty() ? std::string() : " " + E(in.section)));
  } else {
    Row(out, "Type", E(PileTypeName(in.pileType)) + (r.pile.openEnded ? ", open-ended" : ", closed-ended"));
  }
  // A positive perimeter selects the section rows. These are the section's own dimensions in input
  // units when it was found, the perimeter, and the outside diameter of the result labelled
  // perimeter / π. Otherwise the table shows the outside diameter and, when positive, the inside
  // diameter.
  if (in.perimeter > 0) {
    if (section != nullptr) {
      const sections::SectionValues v = sections::ValuesIn(*section, r.unitSystem);
      Row(out, "Depth × flange width", E(Significant(v.depth, 4) + " × " + Significant(v.flangeWidth, 4) + " " + iu.diameter));
      Row(out, "Box area", E(Significant(v.boxArea, 4) + " " + iu.tipArea));
      Row(out, "Steel area", E(Significant(v.steelArea, 4) + " " + iu.tipArea));
    }
    Row(out, hPile ? "Perimeter (box)" : "Perimeter", E(Fixed(in.perimeter, 2) + " " + iu.diameter));
    Row(out, "Equivalent diameter", E(Fixed(r.pile.outsideDiameter, 2) + " " + u.diameter + " (perimeter / π)"));
    // sectionTipArea 1 tags the tip area as the box area and 2 as the steel area; any other value
    // adds no tag.
    const char* which = in.sectionTipArea == 1 ? " (box)" : in.sectionTipArea == 2 ? " (steel)" : "";
    if (in.tipArea > 0) Row(out, "Tip area", E(Significant(in.tipArea, 4) + " " + iu.tipArea + which));
  } else {
    Row(out, "Outside diameter", E(Fixed(r.pile.outsideDiameter, 2) + " " + u.diameter));
    if (r.pile.insideDiameter > 0) Row(out, "Inside diameter", E(Fixed(r.pile.insideDiameter, 2) + " " + u.diameter));
  }
  Row(out, "Embedded length", E(Length(r.pile.embeddedLength) + " " + u.length));
  Row(out, "Stickup", E(Length(r.pile.stickupLength) + " " + u.length));
  Row(out, "Tip depth", E(Length(r.pile.tipDepth) + " " + u.length));
  // A batter of exactly zero gets no row.
  if (r.pile.batterAngle != 0) Row(out, "Batter", E(Fixed(r.pile.batterAngle, 1) + "°"));
  Row(out, "Cross-section area", E(Significant(r.pile.crossSectionArea, 4) + " " + u.area));
  Row(out, "Elastic modulus", E(Significant(in.elasticModulus, 4) + " " + u.modulus));
  // loadingType 1 reads tension, and every other value reads compression.
  Row(out, "Loading", in.loadingType == 1 ? "tension" : "compression");
  if (in.waterTable) Row(out, "Water table", E(Length(*in.waterTable) + " " + u.length));
  Row(out, "Units", r.unitSystem == kEnglish ? "English" : "SI");
  out += "</table>\n";
  // Only H-piles get the paragraph on the one area that serves both tip bearing and displacement.
  if (hPile) {
    out += "<p class=\"small\" id=\"h-pile-area\">One area for an H-pile: the engine takes the tip area both as the "
           "area that bears at the toe and as the volume the pile displaces in the FHWA (Nordlund) shaft friction. The "
           "box area (the soil between the flanges plugged) raises both: for an HP 14x73, 60 ft in sand, the FHWA shaft "
           "is 231.9 kip with the steel area and 456.3 kip with the box area (docs/methods.md, 3.1).</p>\n";
  }
}

// Each method's values come from the last node of its results, the node at the pile tip. A method
// with no nodes shows n/a in every row.
void TipCapacityTable(std::string& out, const Results& r) {
  const ResultUnits& u = r.units;
  out += "<h3>Ultimate capacity at the pile tip (penetration " + E(Length(r.pile.embeddedLength) + " " + u.length) + ")</h3>\n";
  if (r.methods.empty()) {
    out += "<p>No method was computed.</p>\n";
    return;
  }
  // One pass over the methods decides the optional rows. The factored total appears when any
  // method has a factored capacity. The tip state and plug length appear when any method's tip
  // node has a state other than none.
  bool factored = false;
  bool plug = false;
  for (const MethodResult& m : r.methods) {
    factored = factored || HasFactoredCapacity(m);
    plug = plug || (!m.nodes.empty() && m.nodes.back().tipState != TipState::kNone);
  }
  out += "<div class=\"scroll\"><table class=\"tip-capacity\" id=\"tip-capacity\">\n<tr><th class=\"text\"></th>";
  for (const MethodResult& m : r.methods) {
    // Each column head carries the method's chart colour as a swatch and its key as data-method.
    // The load-transfer method is starred only when that analysis ran, matching the footnote below
    // the table.
    out += fmt::format("<th data-method=\"{}\"><span class=\"swatch\" style=\"background:{}\"></span>{}{}</th>", E(m.key),
                       MethodColor(m.method), E(m.name), m.method == r.loadTransfer.method && r.loadTransfer.computed ? "*" : "");
  }
  out += "</tr>\n";
  // Writes one row across all methods: value turns the tip node into cell text. cls is pasted into
  // each td as given, so it must be empty or a complete attribute with its leading space.
  auto line = [&](const std::string& label, auto value, const char* cls = "") {
    out += "<tr><th class=\"text\">" + E(label) + "</th>";
    for (const MethodResult& m : r.methods) {
      out += fmt::format("<td{}>{}</td>", cls, m.nodes.empty() ? std::string("n/a") : value(m.nodes.back()));
    }
    out += "</tr>\n";
  };
  line("Side (" + u.force + ")", [&](const NodeResult& n) { return Force(n.sideUltimate); });
  line("Tip (" + u.force + ")", [&](const NodeResult& n) { return Force(n.tipUltimate); });
  line("Total (" + u.force + ")", [&](const NodeResult& n) { return Force(n.totalUltimate); }, " class=\"big\"");
  if (factored) {
    line("Total, LRFD factored (" + u.force + ")", [&](const NodeResult& n) { return Force(n.total); }, " class=\"big\"");
  }
  if (plug) {
    line("Tip state", [&](const NodeResult& n) { return std::string(TipStateName(n.tipState)); });
    line("Plug length (" + u.length + ")", [&](const NodeResult& n) { return Length(n.plugLength); });
  }
  out += "</table></div>\n";
  if (r.loadTransfer.computed) {
    out += "<p class=\"small\">* the method whose unit resistances feed the load-settlement analysis.</p>\n";
  }
}

void HeadMovementTable(std::string& out, const Results& r) {
  const LoadTransferResult& t = r.loadTransfer;
  out += "<h3>Head movement under load";
  // The heading names the load-transfer method only when the analysis ran, and says so when side
  // resistance was factored.
  if (t.computed) out += " (" + E(MethodLabel(r, t.method)) + (t.reducedFriction ? ", factored side resistance" : "") + ")";
  out += "</h3>\n";
  if (!t.computed || t.loadSettlement.empty()) {
    out += "<p>The load-settlement analysis has no points.</p>\n";
    return;
  }
  // Movements are multiplied by the factor of the display unit that MovementUnit picks and shown
  // to three significant digits. Loads stay in the result force unit.
  const MovementDisplay mv = MovementUnit(r);
  const ResultUnits& u = r.units;
  out += "<table class=\"head-movement\" id=\"head-movement\">\n";
  out += fmt::format("<tr><th>Head load ({0})</th><th>Head movement ({1})</th><th>Tip load ({0})</th><th>Tip movement ({1})</th></tr>\n",
                     E(u.force), E(mv.unit));
  for (const LoadSettlementPoint& p : t.loadSettlement) {
    out += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", Force(p.headLoad),
                       Significant(p.headMovement * mv.factor, 3), Force(p.tipLoad),
                       Significant(p.tipMovement * mv.factor, 3));
  }
  out += "</table>\n";
}

// An absent penetration means the required capacity is never reached, and it reads not reached.
std::string Penetration(const Results& r, const std::optional<double>& p) {
  return p ? Length(*p) + " " + r.units.length : std::string("not reached");
}

// The design check at the top of the page: for each loading direction one
// line a designer reads at a glance and the table behind it.
void DesignSection(std::string& out, const Results& r) {
  // Written only when both the result and the input carry a design check. An unanswered check
  // shows its stated problem in a fail banner instead of the tables.
  if (!r.design || !r.input.design) return;
  const DesignResult& d = *r.design;
  const DesignCheck& check = *r.input.design;
  const ResultUnits& u = r.units;
  out += "<section id=\"design\" class=\"design\">\n<h2>Design check</h2>\n";
  if (!d.answered) {
    out += "<div class=\"banner fail\"><p><strong>The design check is not answered:</strong> " + E(d.problem) +
           "</p></div>\n</section>\n";
    return;
  }
  // The factor as given ("2.5", "0.75"): the shortest text of the number.
  const std::string factor = check.factorOfSafety ? fmt::format("× FS {}", *check.factorOfSafety)
                                                  : fmt::format("÷ resistance factor {}", *check.resistanceFactor);
  // Names the capacity the required value is set against: LRFD-factored when the result flags a
  // factored capacity, ultimate otherwise.
  const std::string compared = d.factoredCapacity ? "LRFD-factored capacity" : "ultimate capacity";
  bool cptMethod = false;
  for (const DesignDirection& dir : d.directions) {
    const std::string loading = LoadingName(dir.loadingType);
    std::string heading = loading;
    // Capitalises the first letter for the line's heading, so compression reads Compression; the
    // lower-case name stays for data-loading and the table id.
    heading[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(heading[0])));
    // A direction without a governing penetration gets the short class, which the style sheet
    // draws in the error colours.
    const bool reached = dir.governingPenetration.has_value();
    std::string answers;
    for (const DesignMethodAnswer& a : dir.methods) {
      answers += (answers.empty() ? "" : ", ") + a.name + " " + Penetration(r, a.requiredPenetration);
      // Any answering method numbered at or above Method::kNgi counts as a CPT method and adds the
      // caveat paragraph after the tables.
      cptMethod = cptMethod || a.method >= static_cast<int32_t>(Method::kNgi);
    }
    std::string governing = "governing " + MethodLabel(r, dir.governingMethod) + " " + Penetration(r, dir.governingPenetration);
    out += fmt::format("<div class=\"design-direction{}\" data-loading=\"{}\">\n", reached ? "" : " short", loading);
    out += "<p class=\"design-line\"><strong>" + E(heading) + " " + E(Force(dir.load) + " " + u.force) + " " + E(factor) +
           " → " + E(Force(dir.requiredCapacity) + " " + u.force) + " required</strong> (" + E(compared) + "): " +
           E(answers) + "; <strong>" + E(governing) + "</strong></p>\n";
    // separateAnalysis marks a direction answered by a second analysis in the other loading.
    if (dir.separateAnalysis) {
      out += "<p class=\"small\">From a second analysis of the same input in " + E(loading) +
             ", whose report and plot file are not written: its capacities are charted under Capacity against "
             "penetration.</p>\n";
    }
    out += fmt::format("<table class=\"design\" id=\"design-{}\">\n<tr><th class=\"text\">Method</th><th>Required "
                       "penetration ({})</th><th>Capacity at the tip ({})</th><th>Utilisation at the tip</th><th "
                       "class=\"text\">Note</th></tr>\n",
                       loading, E(u.length), E(u.force));
    for (const DesignMethodAnswer& a : dir.methods) {
      std::string note;
      // When the penetration is never reached, the note gives the shortfall at the tip. A
      // firstReached depth replaces that note with the warning that the capacity dips below the
      // requirement again further down.
      if (!a.requiredPenetration) note = Force(a.shortfall) + " " + u.force + " short at the tip";
      if (a.firstReached) {
        note = "reaches it at " + Length(*a.firstReached) + " " + u.length +
               " but falls below it again further down; the required penetration lies below that dip";
      }
      // The governing method's row is made bold through tr.governing and its name gets a governing
      // tag. The utilisation cell is blank when the answer has none.
      const bool governs = a.method == dir.governingMethod;
      out += fmt::format("<tr{} data-method=\"{}\"><td class=\"text\"><span class=\"swatch\" style=\"background:{}\"></span>{}{}</td>"
                         "<td>{}</td><td>{}</td><td>{}</td><td class=\"text\">{}</td></tr>\n",
                         governs ? " class=\"governing\"" : "", E(a.key), MethodColor(a.method), E(a.name),
                         governs ? " (governing)" : "", a.requiredPenetration ? Length(*a.requiredPenetration) : "not reached",
                         Force(a.capacityAtTip), a.utilisation ? Fixed(*a.utilisation, 2) : "", E(note));
    }
    out += "</table>\n</div>\n";
  }
  out += "<p class=\"small\">The required penetration is the shallowest penetration from which the capacity stays at or "
         "above the required capacity down to the pile tip, read linearly between the nodes; the utilisation is the "
         "required capacity over the capacity at the pile's own tip. docs/methods.md says how it is read and where "
         "that reading can mislead.</p>\n";
  if (cptMethod) {
    out += "<p class=\"small\">NGI, ICP/MTD, FUGRO and UWA compute the shaft friction of the pile at its full length: "
           "their capacity at a shallower penetration is not that of a pile driven only so far, and usually lower. "
           "Run the pile at its required penetration (a batch over the penetration does) to read their answer.</p>\n";
  }
  out += "</section>\n";
}

// Wraps one chart in a figure whose id is figure- plus the chart id. caption and extra are
// inserted unescaped, so callers pass fixed text or markup already built, such as the list from
// MethodNotes.
void Figure(std::string& out, const Chart& chart, const std::string& caption, const std::string& extra = "",
            const char* cls = "") {
  out += fmt::format("<figure{} id=\"figure-{}\">\n", cls, E(chart.id));
  out += RenderChart(chart);
  if (!caption.empty()) out += "<figcaption>" + caption + "</figcaption>\n";
  out += extra;
  out += "</figure>\n";
}

// The warnings of one method, each text once with the depths it was raised
// at (a warning raised per clay segment would otherwise fill the page).
std::string MethodNotes(const Results& r, int32_t method) {
  // Groups the method's warnings and errors by exact text, in the order each text first appears,
  // with the depths each was raised at. Note-severity messages are skipped, and a message without
  // a depth still makes an entry.
  std::vector<std::pair<std::string, std::vector<double>>> notes;
  for (const RunMessage& m : r.messages) {
    // The design check's lines have their own box at the top.
    if (m.method != method || m.severity == Severity::kNote || IsDesignMessage(m)) continue;
    auto same = std::find_if(notes.begin(), notes.end(), [&](const auto& n) { return n.first == m.text; });
    if (same == notes.end()) same = notes.insert(notes.end(), {m.text, {}});
    if (m.depth) same->second.push_back(*m.depth);
  }
  if (notes.empty()) return {};
  std::string out = "<ul class=\"notes\" data-method=\"" + std::to_string(method) + "\">\n";
  for (const auto& [text, depths] : notes) {
    std::string where;
    // A single depth is named on its own; several give their count and range. A text raised at
    // 4.00, 2.50 and 6.00 m reads (at 3 depths from 2.50 to 6.00 m), and a text with no depths
    // gets no suffix.
    if (depths.size() == 1) where = " (at " + Length(depths[0]) + " " + r.units.length + ")";
    if (depths.size() > 1) {
      const auto [low, high] = std::minmax_element(depths.begin(), depths.end());
      where = fmt::format(" (at {} depths from {} to {} {})", depths.size(), Length(*low), Length(*high), r.units.length);
    }
    out += "<li>" + E(text) + E(where) + "</li>\n";
  }
  return out + "</ul>\n";
}

void CapacitySection(std::string& out, const Results& r) {
  out += "<section id=\"capacity\">\n<h2>Capacity against penetration</h2>\n";
  if (r.methods.empty()) {
    out += "<p>No method was computed.</p>\n</section>\n";
    return;
  }
  Figure(out, TotalCapacityChart(r),
         "Ultimate total capacity (side plus tip) of the pile penetrated to each depth; the legend gives the value at the "
         "pile tip. A dashed line in the method's colour is the LRFD-factored total where the factors differ from 1.");
  out += "<div class=\"charts\">\n";
  for (const MethodResult& m : r.methods) {
    // Each method gets its own capacity chart with its notes under it, inside the charts container
    // that the style sheet wraps into columns.
    Figure(out, MethodCapacityChart(r, m), "", MethodNotes(r, m.method), " class=\"method\"");
  }
  out += "</div>\n";
  // Charts for the other loading direction follow, one per chart that DesignCapacityCharts
  // returns, possibly none.
  for (const Chart& c : DesignCapacityCharts(r)) {
    Figure(out, c, "The capacity of the selected methods in the other loading direction, from a second analysis of the "
                   "same input, with the design check's required capacity.");
  }
  out += "</section>\n";
}

void SettlementSection(std::string& out, const Results& r) {
  const LoadTransferResult& t = r.loadTransfer;
  out += "<section id=\"settlement\">\n<h2>Load-settlement</h2>\n";
  if (!t.computed) {
    out += "<p>The load-settlement analysis did not run.</p>\n</section>\n";
    return;
  }
  out += "<p>Unit resistances of " + E(MethodLabel(r, t.method)) +
         (t.reducedFriction ? ", side resistance with the LRFD friction factors" : "") + ".</p>\n";
  // The load-settlement and tip-curve charts are skipped when they have no points, and the
  // load-distribution chart when there are no distributions.
  if (!t.loadSettlement.empty()) {
    Figure(out, LoadSettlementChart(r), "Each point is one assumed tip movement: the load and movement it gives at the pile head and at the tip.");
  }
  if (!t.distributions.empty()) Figure(out, LoadDistributionChart(r), "");
  // Only t-z charts whose x.max is set get the caption about curves running past the right edge.
  // The two TzCurvesCharts calls place their charts before and after the tip curve.
  const char* tail = "Past the right edge each curve holds the transfer it has reached, out to its last point.";
  for (const Chart& c : TzCurvesCharts(r, false)) Figure(out, c, c.x.max ? tail : "");
  if (!t.tipCurve.empty()) Figure(out, TipCurveChart(r), "");
  for (const Chart& c : TzCurvesCharts(r, true)) Figure(out, c, c.x.max ? tail : "");
  out += "</section>\n";
}

}  // namespace

namespace {

// Every id="..." of the markup, and every reference to one (url(#...),
// href="#..."), with `prefix` put before the name. Text a user typed cannot
// hold these: EscapeMarkup writes its quotes as entities.
std::string PrefixIds(const std::string& markup, const std::string& prefix) {
  // Each mark ends just before the name it introduces, so the prefix goes straight after it. With
  // prefix a-, id="status" becomes id="a-status" and href="#messages" becomes href="#a-messages".
  // The leading space keeps attributes such as data-id=" from matching.
  static constexpr std::string_view kMarks[] = {" id=\"", "url(#", "href=\"#"};
  std::string out;
  // Reserves about one extra byte per 64 of input for the inserted prefixes.
  out.reserve(markup.size() + markup.size() / 64);
  size_t at = 0;
  while (at < markup.size()) {
    size_t next = std::string::npos;
    size_t length = 0;
    for (std::string_view mark : kMarks) {
      const size_t found = markup.find(mark, at);
      // Keeps whichever mark occurs first from the current position. npos is larger than any
      // position, so a mark that is not found never wins.
      if (found < next) {
        next = found;
        length = mark.size();
      }
    }
    if (next == std::string::npos) {
      out.append(markup, at);
      break;
    }
    // Copies the text up to and including the mark, then the prefix. Scanning resumes right after
    // the mark, so the name itself goes out with the next chunk.
    out.append(markup, at, next - at + length);
    out += prefix;
    at = next + length;
  }
  return out;
}

// One selector of the page's style sheet under `scope`: the page's root
// and body become the scope itself.
std::string ScopeSelector(std::string_view selector, std::string_view scope) {
  while (!selector.empty() && std::isspace(static_cast<unsigned char>(selector.front()))) selector.remove_prefix(1);
  while (!selector.empty() && std::isspace(static_cast<unsigned char>(selector.back()))) selector.remove_suffix(1);
  // With scope .tavro-summary, th.text becomes .tavro-summary th.text. :root and body become
  // .tavro-summary itself, so their custom properties and font settings land on the wrapper.
  if (selector == ":root" || selector == "body") return std::string(scope);
  return std::string(scope) + " " + std::string(selector);
}

// The rules of `css` from `at` up to the brace that closes their block (or
// the end), each selector put under `scope`; @page is left out, the rules
// inside @media are scoped in turn.
size_t ScopeRules(std::string_view css, size_t at, std::string_view scope, std::string& out) {
  // Returns the position of the } that closes the enclosing block, or css.size() at the end, so an
  // @media caller can resume after it.
  while (at < css.size()) {
    const size_t open = css.find_first_of("{}", at);
    if (open == std::string_view::npos) {
      out.append(css.substr(at));
      return css.size();
    }
    // A } before any { closes the current @media block. The text before it is kept, and the caller
    // writes the brace.
    if (css[open] == '}') {
      out.append(css.substr(at, open - at));
      return open;
    }
    // The prelude runs from the first non-blank character up to the {, and the whitespace before
    // it is copied unchanged.
    const size_t lead = css.find_first_not_of(" \t\n", at);
    std::string_view prelude = css.substr(lead, open - lead);
    out.append(css.substr(at, lead - at));
    // An @media prelude is copied as it is and its inner rules are scoped recursively. The closing
    // brace is written only when one was found, and scanning resumes past it.
    if (prelude.starts_with("@media")) {
      out.append(prelude);
      out += '{';
      at = ScopeRules(css, open + 1, scope, out);
      if (at < css.size()) out += '}';
      at = at + 1;
      continue;
    }
    // An ordinary rule ends at the next }, so its block must hold no nested braces.
    const size_t close = css.find('}', open);
    size_t end = close == std::string_view::npos ? css.size() : close + 1;
    // @page is dropped together with the newline after it, so no blank line is left.
    if (prelude.starts_with("@page")) {
      if (end < css.size() && css[end] == '\n') ++end;  // the line goes with it
    } else {
      std::string selectors;
      size_t from = 0;
      // Splits the prelude at each comma, the last piece running to its end, and scopes each
      // piece. With scope S, the prelude "th, td " becomes "S th, S td". The blank trimmed from
      // the last selector is put back before the block.
      while (from <= prelude.size()) {
        const size_t comma = std::min(prelude.find(',', from), prelude.size());
        selectors += (selectors.empty() ? "" : ", ") + ScopeSelector(prelude.substr(from, comma - from), scope);
        from = comma + 1;
      }
      out += selectors + " ";
      out.append(css.substr(open, end - open));
    }
    at = end;
  }
  return at;
}

}  // namespace

// A run that did not complete stops after the banner. With a cone-resistance chart the summary is
// three columns: the soil column, the cone chart, and head movement with the pile. The
// tip-capacity table then spans the full width below. Without one it is two columns, with the
// tables in the order tip capacity, head movement, pile.
void AppendSummarySections(std::string& out, const Results& r) {
  StatusBanner(out, r);
  if (r.status != RunStatus::kCompleted) return;
  DesignSection(out, r);
  if (const auto cone = ConeResistanceChart(r)) {
    // The cone resistance beside the soil column; the capacity table
    // takes the page's width below them.
    out += "<section id=\"summary\" class=\"summary cpt\">\n<div>\n" + SoilColumnSvg(r) + "</div>\n";
    Figure(out, *cone, "");
    out += "<div>\n";
    HeadMovementTable(out, r);
    PileTable(out, r);
    out += "</div>\n<div class=\"wide\">\n";
    TipCapacityTable(out, r);
    out += "</div>\n</section>\n";
  } else {
    out += "<section id=\"summary\" class=\"summary\">\n<div>\n" + SoilColumnSvg(r) + "</div>\n<div>\n";
    TipCapacityTable(out, r);
    HeadMovementTable(out, r);
    PileTable(out, r);
    out += "</div>\n</section>\n";
  }
  CapacitySection(out, r);
  SettlementSection(out, r);
}

// Builds the sections in their own string so that the id prefix, when given, applies to them
// alone. Using the same prefix on ids and on url(#…) and href="#…" references keeps the fragment's
// links pointing at its own elements.
std::string HtmlSummary(const Results& results, const SummaryOptions& options) {
  std::string sections;
  sections.reserve(1 << 18);
  AppendSummarySections(sections, results);
  if (!options.idPrefix.empty()) sections = PrefixIds(sections, options.idPrefix);
  return "<div class=\"tavro-summary\">\n" + sections + "</div>\n";
}

// Returns the bare rules of kPageStyle scoped under scope, with no style element around them.
std::string ScopedStyle(std::string_view scope) {
  std::string out;
  ScopeRules(kPageStyle, 0, scope, out);
  return out;
}

}  // namespace tavro::results
