/*
 * Writes the report body from a run's record by replaying its recorded sections in the order the
 * run stored them. Each section kind is handed to its own writer, so the order of `r.sections` is
 * the order in the report.
 */
#include "output/ReportFile.h"

#include "output/FieldFormat.h"
#include "output/InputInformation.h"
#include "output/LoadSettlementReport.h"
#include "output/Messages.h"
#include "output/ResultsReport.h"

namespace tavro {
namespace {

// The depth check that stops the run.
void WriteSoilColumnTooShallow(const RunRecord& r, OutputFile& out) {
  // Two empty lines set the stop message apart from what came before it.
  out.Blank(2);
  for (const std::string& text :
       ComposeMessageLines(MessageId::kSoilColumnTooShallow,
                           {FormatF(r.input.analysisDepth, 7, 2), r.units.length, FormatF(r.requiredDepth, 10, 2)})) {
    out.Write(Line().X(10).A(text));
  }
}

}  // namespace

void WriteReportBody(const RunRecord& r, OutputFile& out) {
  using Kind = ReportSection::Kind;
  for (const ReportSection& section : r.sections) {
    switch (section.kind) {
      case Kind::kSoilColumnTooShallow:
        WriteSoilColumnTooShallow(r, out);
        break;
      case Kind::kInputInformation:
        WriteInputInformation(r, out);
        break;
      case Kind::kResultHeading:
        WriteResultHeading(out);
        break;
      case Kind::kSegmentWarning:
        for (const std::string& line : SegmentWarningLines(r.segmentCount)) out.Write(line);
        break;
      case Kind::kMethodTable:
        // The section's index picks its table from `r.tables`, so it must be a valid position in
        // that vector.
        WriteMethodTable(r, r.tables[static_cast<size_t>(section.index)], out);
        break;
      case Kind::kWarning:
        out.Write(Line().X(1).A(section.text));
        break;
      case Kind::kLoadSettlement:
        WriteLoadSettlementReport(r, out);
        break;
      case Kind::kVerification:
        WriteVerificationReport(r, out);
        break;
    }
  }
}

}  // namespace tavro
