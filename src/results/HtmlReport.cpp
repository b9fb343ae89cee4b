/*
 * Builds one standalone HTML page for a run by appending to a single string in a fixed order. The
 * order is the head with the inline style sheet, the header, the summary sections shared with the
 * embeddable fragment, the input tables for a completed run, the messages and the run footer. Each
 * helper appends complete, closed elements, so the order of calls is the order on the page. Row
 * leaves its value as given, so callers pass text through E first and pass only fixed literals
 * unescaped.
 */
#include "results/HtmlReport.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "results/HtmlParts.h"
#include "results/HtmlStyle.h"
#include "results/HtmlSummary.h"
#include "results/Markup.h"
#include "results/ResultsNames.h"

namespace tavro::results {
namespace {

using html::E;
using html::Length;
using html::MethodLabel;
using html::Row;

// Zero-pads each field, the year to four digits and the rest to two, so a time of 9:05:07 prints
// as 09:05:07.
std::string Date(const LocalDateTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Falls back from the input's title to the input file's name, and to a fixed label when both are
// empty; the heading and the <title> both use it.
std::string PageTitle(const Results& r) {
  if (!r.input.title.empty()) return r.input.title;
  if (!r.run.inputFile.empty()) return r.run.inputFile;
  return "tavro analysis";
}

// Only the parts that exist are joined. The date and engine version are always added, so the line
// is never empty. Each part is escaped on its own, and the &middot; separator is added afterwards
// so that it stays an entity rather than visible text.
void Header(std::string& out, const Results& r) {
  out += "<header>\n<h1>" + E(PageTitle(r)) + "</h1>\n<p class=\"ident\">";
  std::vector<std::string> parts;
  if (!r.input.jobNumber.empty()) parts.push_back("Job " + E(r.input.jobNumber));
  if (!r.input.designer.empty()) parts.push_back("Designer " + E(r.input.designer));
  parts.push_back("Analysed " + E(Date(r.run.when)));
  parts.push_back("tavro " + E(r.run.engineVersion));
  for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? " &middot; " : "") + parts[i];
  out += "</p>\n</header>\n";
}

void SoilTable(std::string& out, const Results& r) {
  const ResultUnits& u = r.units;
  out += "<h3>Soil rows as used</h3>\n<div class=\"scroll\"><table class=\"soil\" id=\"soil-table\">\n";
  // Column headings carry the result units, not the input units. The six unit arguments follow the
  // placeholders in order: length, unit weight, then stress four times.
  out += fmt::format(
      "<tr><th>Depth ({})</th><th class=\"text\">Soil</th><th>K</th><th>Unit weight ({})</th><th>Friction angle (°)</th>"
      "<th>su ({})</th><th>Remolded su ({})</th><th>N / YSR</th><th>PI (%)</th><th>Max. unit friction ({})</th>"
      "<th>Max. unit bearing ({})</th><th>LRFD friction</th><th>LRFD bearing</th></tr>\n",
      E(u.length), E(u.unitWeight), E(u.stress), E(u.stress), E(u.stress), E(u.stress));
  // A limit the soil row lacks reads no limit; a present one shows four significant digits.
  auto optional = [](const std::optional<double>& v) { return v ? Significant(*v, 4) : std::string("no limit"); };
  for (const SoilRowUsed& s : r.soilRows) {
    out += fmt::format(
        "<tr><td>{}</td><td class=\"text\">{}</td><td>{}{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>"
        "<td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n",
        Length(s.depth), E(s.soil), Fixed(s.earthPressureCoeff, 2), s.earthPressureAssumed ? " (assumed)" : "",
        Significant(s.unitWeight, 4), Fixed(s.frictionAngle, 1), Significant(s.shearStrength, 4),
        Significant(s.remoldedStrength, 4), Significant(s.blowCount, 3), Significant(s.plasticIndex, 3),
        optional(s.maxUnitFriction), optional(s.maxUnitBearing), Fixed(s.lrfdFrictionFactor, 3),
        Fixed(s.lrfdBearingFactor, 3));
  }
  out += "</table></div>\n";
}

void InputSection(std::string& out, const Results& r) {
  const AnalysisInput& in = r.input;
  // Input values are labelled with the units from InputUnitsFor, not with r.units as the result
  // tables are.
  const InputUnits iu = InputUnitsFor(r.unitSystem);
  out += "<section id=\"input\">\n<h2>Input</h2>\n<h3>Pile and options as given</h3>\n<div class=\"scroll\"><table class=\"input\">\n";
  std::string selected;
  // methodSelected counts from zero while method numbers start at one, so entry k stands for
  // method k+1, and only the value 1 counts as selected. With entries {1, 0, 1} the row lists the
  // labels of methods 1 and 3.
  for (size_t k = 0; k < in.methodSelected.size(); ++k) {
    if (in.methodSelected[k] != 1) continue;
    if (!selected.empty()) selected += ", ";
    selected += MethodLabel(r, static_cast<int32_t>(k + 1));
  }
  Row(out, "Total length, head to tip", E(Length(in.totalLength) + " " + iu.length));
  Row(out, "Stickup", E(Length(in.stickupLength) + " " + iu.length));
  Row(out, "Length increment", E(Length(in.lengthIncrement) + " " + iu.length));
  Row(out, "Zero-friction length", E(Length(in.zeroFrictionLength) + " " + iu.length));
  Row(out, "Outside / inside diameter", E(Fixed(in.outsideDiameter, 2) + " / " + Fixed(in.insideDiameter, 2) + " " + iu.diameter));
  if (in.perimeter > 0) Row(out, "Perimeter", E(Fixed(in.perimeter, 2) + " " + iu.diameter));
  if (in.tipArea > 0) Row(out, "Tip area", E(Significant(in.tipArea, 4) + " " + iu.tipArea));
  Row(out, "Elastic modulus", E(Significant(in.elasticModulus, 4) + " " + iu.modulus));
  Row(out, "Batter angle", E(Fixed(in.batterAngle, 1) + "°"));
  Row(out, "Analysis depth", E(Length(in.analysisDepth) + " " + iu.length));
  Row(out, "Methods whose tables the report shows", E(selected.empty() ? std::string("none") : selected));
  Row(out, "Load-transfer method", E(MethodLabel(r, in.loadTransferMethod)));
  Row(out, "CPT methods", in.cptMethodsEnabled == 1 ? "computed" : "not computed");
  // Plug condition 1 reads plugged, 2 reads unplugged, and any other value reads computed.
  Row(out, "Plug condition", in.plugCondition == 1 ? "plugged" : in.plugCondition == 2 ? "unplugged" : "computed");
  out += "</table></div>\n";
  SoilTable(out, r);
  // The CPT block is skipped when there are no points, so front() and back() are only called on a
  // non-empty vector. The summary line names the depths of the first and last points.
  if (!r.cpt.points.empty()) {
    out += fmt::format("<h3>CPT profile</h3>\n<details><summary>{} points from {} to {} {}</summary>\n", r.cpt.points.size(),
                       Length(r.cpt.points.front().depth), Length(r.cpt.points.back().depth), E(iu.length));
    out += fmt::format("<table class=\"cpt\"><tr><th>Depth ({})</th><th>Cone resistance ({})</th></tr>\n", E(iu.length), E(iu.stress));
    for (const CptPoint& p : r.cpt.points) {
      out += fmt::format("<tr><td>{}</td><td>{}</td></tr>\n", Length(p.depth), Significant(p.coneResistance, 4));
    }
    out += "</table>\n</details>\n";
  }
  out += "</section>\n";
}

void MessagesSection(std::string& out, const Results& r) {
  out += "<section id=\"messages\">\n<h2>Messages</h2>\n";
  // The early return closes the section itself, so the markup stays balanced for a run without
  // messages.
  if (r.messages.empty()) {
    out += "<p>The run raised no messages.</p>\n</section>\n";
    return;
  }
  out += "<table class=\"messages\"><tr><th class=\"text\">Severity</th><th class=\"text\">Method</th><th>Depth (" +
         E(r.units.length) + ")</th><th class=\"text\">Message</th><th class=\"text\">Id</th></tr>\n";
  for (const RunMessage& m : r.messages) {
    // The severity name is both the row's class, which the style sheet colours for warning and
    // error, and the cell text. A message without a depth leaves its cell empty, and a method
    // number of zero or below gives an empty label.
    out += fmt::format("<tr class=\"{0}\"><td class=\"text\">{0}</td><td class=\"text\">{1}</td><td>{2}</td><td class=\"text\">{3}</td><td class=\"text\">{4}</td></tr>\n",
                       SeverityName(m.severity), E(MethodLabel(r, m.method)), m.depth ? Length(*m.depth) : "",
                       E(m.text), E(m.id));
  }
  out += "</table>\n</section>\n";
}

void Footer(std::string& out, const Results& r) {
  out += "<footer id=\"run\">\n<h3>Run</h3>\n<table>\n";
  if (!r.input.title.empty()) Row(out, "Title", E(r.input.title));
  if (!r.input.jobNumber.empty()) Row(out, "Job number", E(r.input.jobNumber));
  if (!r.input.designer.empty()) Row(out, "Designer", E(r.input.designer));
  Row(out, "Date of analysis", E(Date(r.run.when)));
  // The report banner text is added in parentheses only when the run recorded one.
  Row(out, "Engine version", E(r.run.engineVersion + (r.run.versionText.empty() ? "" : " (report banner " + r.run.versionText + ")")));
  Row(out, "Input file", E(r.run.inputFile));
  if (!r.run.cptFile.empty()) Row(out, "CPT file", E(r.run.cptFile));
  if (!r.run.reportFile.empty()) Row(out, "Report file", E(r.run.reportFile));
  if (!r.run.plotFile.empty()) Row(out, "Plot file", E(r.run.plotFile));
  Row(out, "Status", E(StatusName(r.status)));
  out += "</table>\n<p class=\"small\">Values on this page are rounded for reading. The JSON document and the CSV tables "
         "of the run hold every value at full precision; the fixed-column report rounds to its fields.</p>\n</footer>\n";
}


}  // namespace

std::string HtmlReport(const Results& r) {
  std::string out;
  // Reserves 256 KiB up front so the many small appends rarely reallocate.
  out.reserve(1 << 18);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<meta name=\"generator\" content=\"tavro " + E(r.run.engineVersion) + "\">\n";
  out += "<title>" + E(PageTitle(r)) + " - tavro results</title>\n<style>" + kPageStyle + "</style>\n</head>\n<body>\n";
  Header(out, r);
  AppendSummarySections(out, r);
  // For a run that did not complete, AppendSummarySections has already written the failure banner
  // with every message, and the input tables are left out. The messages and the footer are always
  // written.
  if (r.status == RunStatus::kCompleted) InputSection(out, r);
  MessagesSection(out, r);
  Footer(out, r);
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace tavro::results
