/*
 * Writes the plot data file: one header line of four free-form integers, then the record's
 * sections in order, each giving the capacity curve of a method table, the load-settlement part or
 * the verification part. The header counts curves the same way the body emits them, so a reader
 * can size its arrays from that first line.
 */
#include "output/PlotFile.h"

#include "output/FieldFormat.h"
#include "output/LoadSettlementReport.h"
#include "output/ResultsReport.h"

namespace tavro {
namespace {

void WritePlotHeader(const RunRecord& r, OutputFile& plot) {
  const WorkingInput& in = r.input;
  int curves = 0;
  // Methods 1 to 5 count when selected; 6 to 9 only with CPT methods enabled. For example, methods
  // 1, 3 and 7 selected with CPT off gives 2 curves.
  for (int flag = 1; flag <= 5; ++flag) {
    if (in.methodSelected(flag) == 1) ++curves;
  }
  if (in.cptMethodsEnabled == 1) {
    for (int flag = 6; flag <= 9; ++flag) {
      if (in.methodSelected(flag) == 1) ++curves;
    }
  }
  // Rows per curve follow the same output interval that ForEachTableRow uses for the body.
  const int rows = ResultRowCount(r.nodeCount, in.outputInterval);
  plot.Write(FreeFormIntegers({curves, rows, in.unitSystem, in.loadTransferMethod}));
}

}  // namespace

void WriteCapacityCurve(const RunRecord& r, const MethodResult& table, OutputFile& plot) {
  ForEachTableRow(static_cast<int>(table.nodes.size()), r.input.outputInterval, [&](int i) {
    // ForEachTableRow passes 1-based row numbers.
    const NodeResult& node = table.nodes[static_cast<size_t>(i - 1)];
    plot.Write(Line()
                   .X(2)
                   .F(node.penetration, 7, 2)
                   .X(2)
                   .F(node.side, 8, 1)
                   .X(2)
                   .F(node.tip, 8, 1)
                   .X(2)
                   .F(node.total, 9, 1)
                   .X(2)
                   .F(node.unitSide, 9, 3));
  });
}

void WritePlotFile(const RunRecord& r, OutputFile& plot) {
  WritePlotHeader(r, plot);
  WritePlotBody(r, plot);
}

void WritePlotBody(const RunRecord& r, OutputFile& plot) {
  for (const ReportSection& section : r.sections) {
    switch (section.kind) {
      case ReportSection::Kind::kMethodTable:
        WriteCapacityCurve(r, r.tables[static_cast<size_t>(section.index)], plot);
        break;
      case ReportSection::Kind::kLoadSettlement:
        WriteLoadSettlementPlot(r, plot);
        break;
      case ReportSection::Kind::kVerification:
        WriteVerificationPlot(r, plot);
        break;
      // Other kinds of section have no part in the plot file.
      default:
        break;
    }
  }
}

}  // namespace tavro
