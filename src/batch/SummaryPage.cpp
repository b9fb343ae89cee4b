// The summary page of a batch: one self-contained HTML file (no script, no
// network) beside summary.csv. At the top the counts by status and the cases
// that did not complete; then the charts of capacity against the swept
// parameter; then the table of every case, each linking its own page.
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "batch/Summary.h"
#include "batch/SweepChart.h"
#include "results/Markup.h"

namespace tavro::batch {
namespace {

// The page's only stylesheet, inlined into the head so the HTML file needs nothing beside it. The
// completed, other, failed and short classes are those set by StatusClass and the table cells. The
// print rules let wide tables run over the page instead of scrolling.
constexpr const char* kStyle = R"css(
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif; color: #1a1a1a; margin: 0 auto; max-width: 1200px; padding: 18px 28px 40px; font-size: 14px; line-height: 1.4; }
h1 { font-size: 23px; margin: 0 0 2px; }
h2 { font-size: 18px; border-bottom: 2px solid #333; padding-bottom: 2px; margin: 28px 0 10px; }
.ident { color: #5a5a5a; margin: 0 0 8px; }
table { border-collapse: collapse; font-size: 13px; margin: 4px 0 10px; }
th, td { border-bottom: 1px solid #d6d6d6; padding: 3px 9px; text-align: right; vertical-align: top; white-space: nowrap; }
th { background: #f1f1f1; position: sticky; top: 0; white-space: normal; }
th.text, td.text { text-align: left; }
td.message { text-align: left; white-space: normal; max-width: 420px; }
td.short { color: #a61b1b; font-weight: bold; }
.scroll { overflow-x: auto; }
.status { display: inline-block; padding: 1px 8px; border-radius: 9px; font-size: 12.5px; }
.completed { background: #e9f5ec; color: #1f5f2a; }
.failed { background: #fde8e8; color: #a61b1b; }
.other { background: #fff4d6; color: #7a4f00; }
tr.failed td { background: #fff7f7; }
.charts { display: flex; flex-wrap: wrap; column-gap: 24px; }
.charts figure { flex: 0 1 560px; margin: 10px 0 18px; }
figcaption { color: #5a5a5a; font-size: 12.5px; }
svg.chart { max-width: 100%; height: auto; display: block; }
@page { size: A4 landscape; margin: 12mm 11mm; }
@media print { body { max-width: none; padding: 0; font-size: 10pt; } .scroll { overflow: visible; } th { position: static; } }
)css";

// Text in the page, escaped as on every results page.
std::string E(const std::string& text) { return results::EscapeMarkup(text); }

// Completed is green, and stopped, not run and missing share the amber "other". Any other word,
// including one not listed here, gets the red "failed".
std::string StatusClass(const std::string& word) {
  if (word == status::kCompleted) return "completed";
  if (word == status::kStopped || word == status::kNotRun || word == status::kMissing) return "other";
  return "failed";
}

// Gives no unit for anything but "si" or "english", including the empty string CommonUnits returns
// for a mixed batch.
std::string ForceUnit(const std::string& units) { return units == "si" ? "kN" : units == "english" ? "kip" : ""; }

// The units of the rows when they share them; empty when they do not.
std::string CommonUnits(const std::vector<CaseRow>& rows) {
  std::string units;
  for (const CaseRow& row : rows) {
    // Rows without units are skipped, not counted as a difference: si, (none), si gives "si",
    // while si, english returns empty at the second row.
    if (row.units.empty()) continue;
    if (!units.empty() && units != row.units) return {};
    units = row.units;
  }
  return units;
}

// The page the case's link leads to: its HTML page when it wrote one, its
// report, or its log; none for a case that never ran.
std::string CaseLink(const CaseRow& row) {
  // The files are tried in this order, so a case with both case.out and run.log links its report;
  // the link is the row's folder joined with a forward slash.
  for (const char* file : {"case.html", "case.out", "run.log"}) {
    if (std::find(row.files.begin(), row.files.end(), file) != row.files.end()) return row.folder + "/" + file;
  }
  return {};
}

std::string CaseCell(const CaseRow& row) {
  const std::string link = CaseLink(row);
  // A case with none of the three files shows its name as plain text.
  if (link.empty()) return "<td class=\"text\">" + E(row.name) + "</td>";
  return "<td class=\"text\"><a href=\"" + E(link) + "\">" + E(row.name) + "</a></td>";
}

// A parameter's column heading, with its unit when the cases share theirs.
std::string ParameterHeading(const std::string& key, const std::string& units) {
  // ParameterUnit is empty when units is, so a batch of mixed units gets "outside diameter" rather
  // than "outside diameter (mm)".
  const std::string unit = ParameterUnit(key, units);
  const std::string name = ParameterName(key);
  return unit.empty() ? E(name) : E(name) + " (" + E(unit) + ")";
}

// A key missing from the table is shown as it stands. MethodTitle in SweepChartHtml.cpp holds the
// same table, so the two should be kept alike.
std::string MethodName(const std::string& key) {
  static const std::map<std::string, std::string> names = {
      {"fhwa", "FHWA"},      {"usace", "USACE"}, {"lambda", "Revised Lambda"}, {"api", "API RP 2A"},
      {"user", "General method"}, {"ngi", "NGI"}, {"icp", "ICP/MTD"}, {"fugro", "FUGRO"}, {"uwa", "UWA"}};
  const auto found = names.find(key);
  return found == names.end() ? key : found->second;
}

}  // namespace

// Defined in SweepChartHtml.cpp; SweepChart.h does not declare them.
std::string SweepChartsHtml(const SweepChartData& data);
std::string RequiredPenetrationHtml(const PenetrationSweep& sweep);

std::string SummaryPage(const Summary& summary) {
  std::ostringstream page;
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" << E(summary.title)
       << " - tavro batch</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
  page << "<header><h1>" << E(summary.title) << "</h1>\n<p class=\"ident\">Batch " << E(summary.manifest) << ": "
       << summary.rows.size() << (summary.rows.size() == 1 ? " case" : " cases");
  // One badge per status word from StatusCounts, coloured by StatusClass, with the word escaped
  // because it comes from the rows.
  for (const auto& [word, count] : StatusCounts(summary.rows)) {
    page << " <span class=\"status " << StatusClass(word) << "\">" << count << " " << E(word) << "</span>";
  }
  page << "</p></header>\n";

  std::vector<const CaseRow*> failed;
  for (const CaseRow& row : summary.rows) {
    // Every status other than completed lands here, stopped, not run and missing included. The
    // pointers stay valid because summary.rows is not changed while the page is built.
    if (row.status != status::kCompleted) failed.push_back(&row);
  }
  if (!failed.empty()) {
    page << "<h2>Cases that did not complete</h2>\n<div class=\"scroll\"><table>\n<tr><th class=\"text\">case</th>"
         << "<th class=\"text\">status</th><th class=\"text\">why</th></tr>\n";
    for (const CaseRow* row : failed) {
      page << "<tr>" << CaseCell(*row) << "<td class=\"text\"><span class=\"status " << StatusClass(row->status) << "\">" << E(row->status)
           << "</span></td><td class=\"message\">" << E(row->message) << "</td></tr>\n";
    }
    page << "</table></div>\n";
  }

  // The required-penetration section comes before the capacity charts. Each is left out entirely
  // when its builder returns nothing, for instance when the cases mix units.
  if (const auto penetration = RequiredPenetrationSweep(summary)) page << RequiredPenetrationHtml(*penetration);
  if (const auto sweep = CapacitySweep(summary)) page << SweepChartsHtml(*sweep);

  // Every case: its parameters, its capacity at the tip by each method.
  std::map<int32_t, std::string> methods;
  for (const CaseRow& row : summary.rows) {
    // Keyed by method number, so method columns come in number order, each headed by the key of
    // the first case that reports it.
    for (const MethodCapacity& m : row.capacities) methods.emplace(m.method, m.key);
  }
  // Empty when cases mix SI and English; the note then names both force units and the penetration
  // heading gets no length unit.
  const std::string units = CommonUnits(summary.rows);
  const std::string unit = ForceUnit(units);
  page << "<h2>Every case</h2>\n<p class=\"ident\">Ultimate capacity at the pile tip by each method the cases select"
       << (unit.empty() ? " (kN for SI cases, kip for English ones)" : " (" + unit + ")")
       << "; each case's name leads to its own page. summary.csv holds every number at full precision, and the "
          "head movements of the load-settlement table.</p>\n<div class=\"scroll\"><table>\n<tr><th class=\"text\">"
          "case</th><th class=\"text\">status</th>";
  for (const std::string& key : summary.parameterKeys) page << "<th>" << ParameterHeading(key, units) << "</th>";
  for (const auto& [number, key] : methods) page << "<th>" << E(MethodName(key)) << "</th>";
  // The design check, by loading direction.
  std::vector<std::string> loadings;
  // Compression comes before tension, and each direction gets columns only when at least one case
  // has a design row for it.
  for (const char* loading : {"compression", "tension"}) {
    for (const CaseRow& row : summary.rows) {
      if (std::any_of(row.design.begin(), row.design.end(), [&](const DesignRow& d) { return d.loading == loading; })) {
        loadings.emplace_back(loading);
        break;
      }
    }
  }
  const std::string length = units == "si" ? " (m)" : units == "english" ? " (ft)" : "";
  for (const std::string& loading : loadings) {
    // The direction is named only when both have columns, as in "governing in tension"; with one
    // direction it is just "governing".
    const std::string in = loadings.size() > 1 ? " in " + loading : "";
    page << "<th class=\"text\">governing" << E(in) << "</th><th>required penetration" << E(in + length)
         << "</th><th>utilisation at the tip" << E(in) << "</th>";
  }
  page << "<th>warnings</th></tr>\n";
  // Each row fills the columns in the heading order: parameters, methods, then three design cells
  // per direction, then warnings. Missing values leave blank cells so the columns stay aligned.
  for (const CaseRow& row : summary.rows) {
    page << "<tr" << (row.status == status::kCompleted ? "" : " class=\"failed\"") << ">" << CaseCell(row)
         << "<td class=\"text\"><span class=\"status "
         << StatusClass(row.status) << "\">" << E(row.status) << "</span></td>";
    for (const std::string& key : summary.parameterKeys) {
      const auto p = std::find_if(row.parameters.begin(), row.parameters.end(),
                                  [&](const Parameter& q) { return q.key == key; });
      page << "<td>" << (p == row.parameters.end() ? "" : E(p->text)) << "</td>";
    }
    for (const auto& [number, key] : methods) {
      const auto wanted = number;  // a lambda may not capture a structured binding in every compiler
      const auto m = std::find_if(row.capacities.begin(), row.capacities.end(),
                                  [&](const MethodCapacity& c) { return c.method == wanted; });
      // One decimal, so 1234.56 shows as 1234.6; a case that did not select the method gets a
      // blank.
      page << "<td>" << (m == row.capacities.end() ? "" : fmt::format("{:.1f}", m->capacity)) << "</td>";
    }
    for (const std::string& loading : loadings) {
      const auto d = std::find_if(row.design.begin(), row.design.end(), [&](const DesignRow& r) { return r.loading == loading; });
      if (d == row.design.end()) {
        // With no design row for this direction, the first cell reads "not answered" only when the
        // case reported a design problem; all three cells are otherwise blank.
        page << "<td class=\"text\">" << E(row.designProblem.empty() ? "" : "not answered") << "</td><td></td><td></td>";
        continue;
      }
      // A missing required penetration reads "not reached" in the red short style. A utilisation
      // above 1, such as 1.07, is also red, but exactly 1.00 is not.
      page << "<td class=\"text\">" << E(MethodName(d->governing)) << "</td><td"
           << (d->penetration ? ">" + fmt::format("{:.2f}", *d->penetration) : " class=\"short\">not reached") << "</td><td"
           << (d->utilisation && *d->utilisation > 1 ? " class=\"short\"" : "") << ">"
           << (d->utilisation ? fmt::format("{:.2f}", *d->utilisation) : "") << "</td>";
    }
    // Warnings are shown only for completed cases.
    page << "<td>" << (row.status == status::kCompleted ? std::to_string(row.warnings) : "") << "</td></tr>\n";
  }
  page << "</table></div>\n</body>\n</html>\n";
  return page.str();
}

}  // namespace tavro::batch
