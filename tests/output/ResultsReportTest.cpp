/*
 * Tests for the method results table and the plot file. FillCapacity writes made-up capacity
 * columns into an EngineState. TableOf copies the input and units into the run record, records one
 * method's table and writes that last table to an in-memory OutputFile. The text is then compared
 * with golden files or with expected lines. The plot tests record tables in the same way and write
 * the whole plot file from the record, so each table must be recorded before anything that writes
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineState.h"
#include "output/PlotFile.h"
#include "output/ResultsReport.h"
#include "static/StaticAnalysis.h"
#include "static/StaticFixture.h"

namespace tavro::test {
namespace {

// Capacity columns of method m over `nodes` nodes with distinct values in
// every column; odd nodes are controlled by the plug friction.
void FillCapacity(EngineState& s, int method, int nodes) {
  // The table rows run over these nodes. Node 1 gives side 0, tip 103.25 and total 103.25; node 2
  // gives side 10.04, tip 106.5 and total 116.54.
  s.seg.nodeCount = nodes;
  for (int i = 1; i <= nodes; ++i) {
    const double side = 10.04 * (i - 1) * (i - 1);
    const double tip = 100 + 3.25 * i;
    s.capacity.sideResistance(method, i) = side;
    s.capacity.tipResistance(method, i) = tip;
    s.capacity.totalCapacity(method, i) = side + tip;
    // Plug length grows by 0.5 per node, so node 8 has 3.5. Its column appears only for a computed
    // plug.
    s.capacity.plugLength(method, i) = 0.5 * (i - 1);
    // Odd nodes are marked as unplugged tips and even nodes as plugged, so both kinds of row
    // appear in each table.
    s.capacity.tipControl(method, i) = i % 2 == 1 ? kTipUnplugged : kTipPlugged;
    s.capacity.nodeUnitSideResistance(method, i) = 0.1234 * i;
  }
}

// The table of method m as the run records and writes it, and its curve in
// the plot file.
std::string TableOf(EngineState& s, int method) {
  // The writer reads only s.record, so the test's input settings reach the table only through this
  // copy.
  s.record.input = s.input;
  s.record.units = s.units;
  RecordMethodTable(s, method);
  OutputFile out;
  out.OpenInMemory();
  // tables.back() is the table RecordMethodTable just appended.
  WriteMethodTable(s.record, s.record.tables.back(), out);
  return out.Contents();
}

// Writes the curve of the last recorded table, so it has to be called after TableOf for the same
// state.
std::string CurveOf(EngineState& s) {
  OutputFile out;
  out.OpenInMemory();
  WriteCapacityCurve(s.record, s.record.tables.back(), out);
  return out.Contents();
}

struct Variant {
  const char* golden;
  int method;
  bool battered;
  int loadingType;
  bool open;
  int unitSystem;
};

// Each variant's table, checked line by line once by hand: heading lines,
// unit labels, the DEPTH column of a battered pile, the asterisk and the
// PLUG LENGTH column of a computed plug, the self-weight headings, and
// rows for nodes 1, 4, 7 and the last node 8 at an output interval of 3.
TEST(ResultsTable, EveryVariantMatchesItsGoldenText) {
  const Variant variants[] = {
      {"tests/golden/output/table_cb.txt", kFhwa, true, 0, false, kEnglishUnits},
      {"tests/golden/output/table_cv.txt", kUsace, false, 0, false, kSiUnits},
      {"tests/golden/output/table_cbp.txt", kLambda, true, 0, true, kEnglishUnits},
      {"tests/golden/output/table_cvp.txt", kApi, false, 0, true, kEnglishUnits},
      {"tests/golden/output/table_tb.txt", kNgi, true, 1, true, kEnglishUnits},
      {"tests/golden/output/table_tv.txt", kIcpMtd, false, 1, false, kEnglishUnits},
      {"tests/golden/output/table_general_cb.txt", kUserMethod, true, 0, true, kEnglishUnits},
  };
  for (const Variant& v : variants) {
    TestEngine t;
    EngineState& s = t.s();
    // The unit fixture runs first, so the settings assigned after it are the ones recorded.
    if (v.unitSystem == kSiUnits) {
      SiPipe(s);
    } else {
      EnglishPipe(s);
    }
    // 10 degrees in radians, with pi given as a float constant.
    s.input.batterRadians = v.battered ? 10 * sp(3.14159274f) / 180 : 0;
    s.input.loadingType = v.loadingType;
    if (!v.open) s.input.closedEnd = 1;
    // With 8 nodes and an interval of 3, rows go to nodes 1, 4 and 7, then to the last node 8.
    s.input.outputInterval = 3;
    s.input.lengthIncrement = 2.5;
    FillCapacity(s, v.method, 8);
    EXPECT_TRUE(MatchesGolden(TableOf(s, v.method), v.golden));
  }
}

TEST(ResultsTable, EveryMethodHasItsBanner) {
  struct Banner {
    int method;
    const char* stars;
    const char* title;
  };
  const Banner banners[] = {
      {kUserMethod, "                             ******************", "                             * GENERAL METHOD *"},
      {kFhwa, "                            **********************", "                            *  FED. HWY. METHOD  *"},
      {kUsace, "                            **********************", "                            * ARMY CORPS METHOD  *"},
      {kLambda, "                            **********************", "                            *  LAMBDA 2 METHOD   *"},
      {kApi, "                            **********************", "                            *  API RP-2A (2010)  *"},
      {kNgi, "          ****************************************************",
       "          *  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"},
      {kIcpMtd, "                    ***********************************",
       "                    *  IMPERIAL COLLEGE (MTD) METHOD  *"},
      {kFugro, "                    ***********************************",
       "                    *    FUGRO 2004 (FUGRO) METHOD    *"},
      {kUwa, "             *********************************************",
       "             *  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
  };
  for (const Banner& b : banners) {
    TestEngine t;
    EnglishPipe(t.s());
    FillCapacity(t.s(), b.method, 2);
    const std::vector<std::string> lines = SplitLines(TableOf(t.s(), b.method));
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0] + lines[1] + lines[2], "");
    EXPECT_EQ(lines[3], b.stars);
    EXPECT_EQ(lines[4], b.title);
    EXPECT_EQ(lines[5], b.stars);
    EXPECT_EQ(lines[6], "");
  }
}

// Rows are node 1 and every interval after it, plus the last node if the interval missed it. With
// 8 nodes at interval 3 that is nodes 1, 4, 7 and 8. With 7 nodes the last node 7 is already a row
// and is not repeated. A single node gives one row.
TEST(ResultsTable, RowsAreNodesOnePlusMultiplesOfTheIntervalAndTheLastNodeOnce) {
  struct Case {
    int nodes, interval;
    std::vector<std::string> lengths;
  };
  const Case cases[] = {
      {8, 3, {"0.00", "3.00", "6.00", "7.00"}},
      {7, 3, {"0.00", "3.00", "6.00"}},
      {1, 5, {"0.00"}},
  };
  for (const Case& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    EnglishPipe(s);
    s.input.closedEnd = 1;
    s.input.outputInterval = c.interval;
    FillCapacity(s, kApi, c.nodes);
    const std::vector<std::string> lines = SplitLines(TableOf(s, kApi));
    // Ten heading lines come before the first row. Columns 11 to 17 of each row hold the pile
    // length, right-aligned.
    ASSERT_EQ(lines.size(), 10 + c.lengths.size());
    for (size_t r = 0; r < c.lengths.size(); ++r) {
      EXPECT_EQ(lines[10 + r].substr(11, 7), std::string(7 - c.lengths[r].size(), ' ') + c.lengths[r]);
    }
    // The row count and the number of curve lines in the plot file must both match the rows of the
    // table.
    EXPECT_EQ(ResultRowCount(c.nodes, c.interval), static_cast<int>(c.lengths.size()));
    EXPECT_EQ(SplitLines(CurveOf(s)).size(), c.lengths.size());
  }
}

// A loadingType of 2 is neither compression (0) nor tension (1). Only the rows are written: node
// 2's total of 116.54 shows as 116.5.
TEST(ResultsTable, AnUnknownLoadingWritesRowsWithoutBannerOrHeadings) {
  TestEngine t;
  EngineState& s = t.s();
  EnglishPipe(s);
  s.input.loadingType = 2;
  FillCapacity(s, kApi, 2);
  EXPECT_EQ(TableOf(s, kApi),
            "              0.00           0.0         103.3        103.3\n"
            "              1.00          10.0         106.5        116.5\n");
}

TEST(ResultsTable, APlugGivenAsPluggedOrUnpluggedHasNoPlugColumnsAndNoMark) {
  // The plug columns and the asterisk belong to a computed plug only, even
  // when every tip is the unplugged wall bearing.
  for (int plugCondition : {1, 2}) {
    TestEngine t;
    EngineState& s = t.s();
    EnglishPipe(s);
    s.input.plugCondition = plugCondition;
    FillCapacity(s, kApi, 2);
    // Node 2 is also set unplugged, so every tip is the wall bearing. The table must still leave
    // out the plug columns and the asterisk.
    s.capacity.tipControl(kApi, 2) = kTipUnplugged;
    const std::vector<std::string> lines = SplitLines(TableOf(s, kApi));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[7], "             PILE          SKIN          END       ULTIMATE");
    EXPECT_EQ(lines[11], "              1.00          10.0         106.5        116.5");
  }
}

TEST(ResultsReport, HeadingAndSegmentWarning) {
  TestEngine t;
  WriteResultHeading(t.s().report);
  EXPECT_EQ(t.s().report.Contents(),
            "\n\n\n1\n"
            "          **********************\n"
            "          * COMPUTATION RESULT *\n"
            "          **********************\n");
  const std::vector<std::string> warning = {"", "", " YOUR NUMBERS OF SEGMENT  612 IS LARGER THAN",
                                            " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
                                            " SEGMENT OR CONSULT KELVOR, INC. FOR CHANGING THE DEFAULT VALUE"};
  EXPECT_EQ(SegmentWarningLines(612), warning);
}

// The header's second field, 6, matches the rows for 25 nodes at interval 5. Only the first field,
// the curve count, changes between the cases.
TEST(PlotFile, HeaderCountsTheReportedCurvesAndTheRowsOfEach) {
  // FHWA and API RP 2A selected; the CPT flags count only with the CPT
  // switch on; the user method counts once selected, computed or not.
  struct Case {
    int cptEnabled;
    bool userSelected;
    const char* header;
  };
  const Case cases[] = {
      {0, false, "           2           6           1           4"},
      {1, false, "           4           6           1           4"},
      {0, true, "           3           6           1           4"},
  };
  for (const Case& c : cases) {
    TestEngine t;
    EngineState& s = t.s();
    EnglishPipe(s);
    s.input.methodSelected(1) = 1;
    s.input.methodSelected(6) = 1;
    s.input.methodSelected(9) = 1;
    s.input.methodSelected(5) = c.userSelected ? 1 : 0;
    s.input.cptMethodsEnabled = c.cptEnabled;
    s.input.outputInterval = 5;
    s.record.input = s.input;
    // 25 nodes at interval 5 gives rows at nodes 1, 6, 11, 16, 21 and 25.
    s.record.nodeCount = 25;  // nodes 1, 6, 11, 16, 21 and 25
    WritePlotFile(s.record, s.plot);
    EXPECT_EQ(s.plot.Contents(), std::string(c.header) + "\n");
  }
}

TEST(PlotFile, OneCurveLinePerTableRowInReportOrder) {
  TestEngine t;
  EngineState& s = t.s();
  EnglishPipe(s);
  s.input.batterRadians = 10 * sp(3.14159274f) / 180;  // the first column stays along the pile
  s.input.outputInterval = 5;
  FillCapacity(s, kFhwa, 25);
  FillCapacity(s, kApi, 25);
  s.capacity.totalCapacity(kApi, 25) = 12345678.9;  // too wide for F9.1
  s.input.methodSelected(1) = 1;
  s.input.methodSelected(4) = 1;
  s.record.input = s.input;
  s.record.nodeCount = 25;
  RecordMethodTable(s, kFhwa);
  RecordMethodTable(s, kApi);
  WritePlotFile(s.record, s.plot);
  const std::vector<std::string> lines = SplitLines(s.plot.Contents());
  ASSERT_EQ(lines.size(), 13u);
  // Node 6: side 10.04 × 25 = 251.0, tip 100 + 3.25 × 6 = 119.5, total 370.5, and unit side 0.1234
  // × 6 = 0.7404, shown as 0.740.
  EXPECT_EQ(lines[2], "     5.00     251.0     119.5      370.5      0.740");
  // Node 25: side 10.04 × 576 = 5783.04, tip 181.25 and total 5964.29.
  EXPECT_EQ(lines[6], "    24.00    5783.0     181.3     5964.3      3.085");  // 181.25 rounds away from zero
  // API's last row uses the same values, except that its overwritten total does not fit the field
  // and is written as asterisks.
  EXPECT_EQ(lines[12], "    24.00    5783.0     181.3  *********      3.085");
}

}  // namespace
}  // namespace tavro::test
