/*
 * Writes the results part of the report from the engine state. It writes the COMPUTATION RESULT
 * heading and the segment-count warning, which goes to the console and the report and is also
 * recorded as an error. For one method it writes a capacity table: a starred banner, headings
 * chosen by batter, loading direction and plug columns, then one row per reported node. Each row
 * also goes through `WriteCurveRow`, so the curve output follows the table rows. `ResultRowCount`
 * counts the same rows that the loop in `WriteMethodTable` writes.
 */
#include "output/ResultsReport.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/PlotFile.h"
#include "output/RunLog.h"

namespace tavro {
namespace {

// Banner of a method's table: its title framed by stars, indented.
struct TableBanner {
  int indent;
  // In every listed method, `stars` equals the title's length, so the star rows frame the title
  // exactly; for example, 22 for "*  FED. HWY. METHOD  *".
  int stars;
  const char* title;
};

TableBanner BannerOf(int method) {
  switch (method) {
    case kFhwa: return {28, 22, "*  FED. HWY. METHOD  *"};
    case kUsace: return {28, 22, "* ARMY CORPS METHOD  *"};
    case kLambda: return {28, 22, "*  LAMBDA 2 METHOD   *"};
    case kApi: return {28, 22, "*  API RP-2A (2010)  *"};
    case kNgi: return {10, 52, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"};
    case kIcpMtd: return {20, 35, "*  IMPERIAL COLLEGE (MTD) METHOD  *"};
    case kFugro: return {20, 35, "*    FUGRO 2004 (FUGRO) METHOD    *"};
    case kUwa: return {13, 45, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"};
    case kUserMethod: return {29, 18, "* GENERAL METHOD *"};
    // An unknown method raises a message instead of writing a table.
    default: ThrowMessage(MessageId::kResultsTableMethodUnknown);
  }
}

// Column headings of the table variants: battered piles add the DEPTH
// column, tension prints the self weight in place of the end bearing.
constexpr const char* kBatteredCompression1 = "PILE LENGTH      DEPTH         SKIN          END       ULTIMATE";
constexpr const char* kBatteredCompression2 = "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY";
// The general method's second heading differs only by where BEARING sits.
constexpr const char* kBatteredGeneral2 = "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY";
constexpr const char* kVerticalCompression1 = "   PILE          SKIN          END       ULTIMATE";
constexpr const char* kVerticalCompression2 = "PENETRATION   FRICTION       BEARING     CAPACITY";
constexpr const char* kBatteredTension1 = "PILE LENGTH      DEPTH         SKIN          SELF      ULTIMATE";
constexpr const char* kBatteredTension2 = "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY";
constexpr const char* kVerticalTension1 = "   PILE          SKIN          SELF      ULTIMATE";
constexpr const char* kVerticalTension2 = "PENETRATION   FRICTION        WEIGHT     CAPACITY";

void WriteConsoleLine(EngineState& s, const std::string& line) {
  if (s.env.consoleOut == nullptr) return;
  *s.env.consoleOut << line << '\n';
  s.env.consoleOut->flush();
}

void WriteStars(OutputFile& report, int indent, int count) {
  report.Write(Line().X(indent).A(std::string(static_cast<size_t>(count), '*')));
}

}  // namespace

int ResultRowCount(int nodeCount, int outputInterval) {
  // For example, with 11 nodes and k = 3: q = (10 + 3) / 3 = 4, the stepped rows are 1, 4, 7 and
  // 10, and 10 < 11 adds node 11, giving 5 rows. With 10 nodes the last stepped row is 10, so the
  // count stays 4.
  const int k = outputInterval < 1 ? 1 : outputInterval;
  const int q = (nodeCount - 1 + k) / k;
  return (q - 1) * k + 1 < nodeCount ? q + 1 : q;
}

void WriteResultHeading(EngineState& s) {
  OutputFile& report = s.report;
  report.Blank(3);
  report.Write("1");
  WriteStars(report, 10, 22);
  report.Write(Line().X(10).A("* COMPUTATION RESULT *"));
  WriteStars(report, 10, 22);
}

void WriteSegmentWarning(EngineState& s, int segmentCount) {
  // The two empty strings put two blank lines ahead of the message on both the console and the
  // report.
  std::vector<std::string> lines = {"", ""};
  const MessageValues values = {FormatI(segmentCount, 4)};
  // The message is recorded once as an error, apart from the lines that are printed.
  RecordMessage(s, MessageId::kSegmentCountAboveLimit, ComposeMessage(MessageId::kSegmentCountAboveLimit, values),
                Severity::kError);
  for (const std::string& text : ComposeMessageLines(MessageId::kSegmentCountAboveLimit, values)) {
    lines.push_back(Line().X(1).A(text).str());
  }
  for (const std::string& line : lines) WriteConsoleLine(s, line);
  for (const std::string& line : lines) s.report.Write(line);
}

void WriteMethodTable(EngineState& s, int method) {
  const WorkingInput& in = s.input;
  const CapacityTable& cap = s.capacity;
  OutputFile& report = s.report;
  const TableBanner banner = BannerOf(method);
  const bool battered = in.batterRadians != 0;
  // A loading type of 0 is compression and 1 is tension. Any other value skips the banner and
  // headings, but the rows are still written.
  const bool compression = in.loadingType == 0;
  const bool tension = in.loadingType == 1;
  // Plug columns appear only for compression on an open pipe (inside diameter of at least 1e-10,
  // not closed-ended) with plug condition 0, and never for the general method. They add a PLUG
  // LENGTH column and a tip marker.
  const bool plugColumns = compression && in.insideDiameter >= 1e-10 && in.closedEnd != 1 &&
                           in.plugCondition == 0 && method != kUserMethod;

  if (compression || tension) {
    report.Blank(3);
    WriteStars(report, banner.indent, banner.stars);
    report.Write(Line().X(banner.indent).A(banner.title));
    WriteStars(report, banner.indent, banner.stars);
    report.Blank();

    const char* heading1;
    const char* heading2;
    if (battered) {
      heading1 = tension ? kBatteredTension1 : kBatteredCompression1;
      heading2 = tension ? kBatteredTension2 : (method == kUserMethod ? kBatteredGeneral2 : kBatteredCompression2);
    } else {
      heading1 = tension ? kVerticalTension1 : kVerticalCompression1;
      heading2 = tension ? kVerticalTension2 : kVerticalCompression2;
    }
    Line line1 = Line().X(10).A(heading1);
    Line line2 = Line().X(10).A(heading2);
    // The units row lines up under the headings: the length, the depth when battered, then three
    // force columns.
    Line labels = Line().X(10).X(4).A(s.units.length);
    if (battered) labels.X(10).A(s.units.length);
    labels.X(10).A(s.units.force).X(11).A(s.units.force).X(10).A(s.units.force);
    if (plugColumns) {
      line1.X(8).A("PLUG");
      line2.X(7).A("LENGTH");
      labels.X(10).A(s.units.length);
    }
    report.Write(line1);
    report.Write(line2);
    report.Write(labels);
  }

  const int nodes = s.seg.nodeCount;
  const int k = in.outputInterval < 1 ? 1 : in.outputInterval;
  // The depth below ground is the pile length times cos(batter). For example, a length of 10.00 at
  // 0.2 radians gives a depth of 9.80.
  const double cosine = std::cos(in.batterRadians);
  const auto writeRow = [&](int i) {
    // Node 1 lies at length 0, and each further node adds one length increment.
    const double length = (i - 1) * in.lengthIncrement;
    Line row = Line().X(11).F(length, 7, 2);
    if (battered) row.X(6).F(length * cosine, 7, 2);
    row.X(6).F(cap.sideResistance(method, i), 8, 1).X(6).F(cap.tipResistance(method, i), 8, 1);
    if (plugColumns) {
      // A "*" right after the tip value marks a node where the tip is unplugged.
      row.A(cap.tipControl(method, i) == kTipUnplugged ? "*" : " ");
      row.X(3).F(cap.totalCapacity(method, i), 9, 1).X(3).F(cap.plugLength(method, i), 9, 2);
    } else {
      row.X(4).F(cap.totalCapacity(method, i), 9, 1);
    }
    report.Write(row);
    WriteCurveRow(s, method, i);
  };
  int last = 0;
  for (int i = 1; i <= nodes; i += k) {
    writeRow(i);
    last = i;
  }
  // When the step passes over the last node, that node is added as a final row.
  if (last < nodes) writeRow(nodes);
}

}  // namespace tavro
