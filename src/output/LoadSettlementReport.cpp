// The load-settlement part of the report and the plot file: the notes that
// close the capacity tables, the listed t-z curves, the tip curve, the load
// distribution of every tip movement (plot file), the load-settlement table,
// and the t-z curves at the listing depths.
#include "output/LoadSettlementReport.h"

#include <cstdint>
#include <string_view>

#include "engine/Capacities.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"

namespace tavro {
namespace {

// Unit labels of the curve listings and the load-settlement table.
struct ListingLabels {
  // Each label fills exactly three columns where it is printed with A(label, 3), which is why "M.
  // " carries a trailing blank; a longer label would be cut to its first three characters.
  const char* length;    // depth of a curve: "FT." / "M. "
  const char* stress;    // load transfer: "PSI" / "KPA"
  const char* movement;  // pile movement: "IN." / "M. "
  const char* force;     // loads: "KIP" / "KN."
};

// Only kEnglishUnits gets the English labels; every other unit-system value gets the SI labels.
ListingLabels ListingLabelsOf(int unitSystem) {
  if (unitSystem == kEnglishUnits) return {"FT.", "PSI", "IN.", "KIP"};
  return {"M. ", "KPA", "M. ", "KN."};
}

// The plug-friction note is always written; the self-weight note follows it only when loadingType
// is 1.
void WriteClosingNotes(const RunRecord& r, OutputFile& out) {
  out.Blank(2);
  out.Write(Line().X(12).A("NOTES:"));
  out.Write(Line().X(12).A("- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN"));
  out.Write(Line().X(12).A("  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION"));
  out.Write(Line().X(12).A("  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE."));
  out.Blank();
  if (r.input.loadingType == 1) {
    out.Blank();
    out.Write(Line().X(12).A("- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE"));
    out.Write(Line().X(12).A("  BOUYANCY EFFECT."));
    out.Blank();
  }
}

// Both text lines are written in full, at the same 16-blank indent as the star rows. Any lining-up
// of their closing stars with the star rows comes from the padding the caller gives them.
void WriteStarBanner(OutputFile& out, const char* line1, const char* line2) {
  out.Blank(2);
  out.Write(Line().X(16).A("*************************************************"));
  out.Write(Line().X(16).A(line1));
  out.Write(Line().X(16).A(line2));
  out.Write(Line().X(16).A("*************************************************"));
  out.Blank(2);
}

// The curve listing's heading and unit line (with its empty line after).
void WriteCurveListHeading(const ListingLabels& labels, OutputFile& out) {
  // In the unit line below, the blank runs put each three-column label under its heading word.
  // Changing one gap shifts every label after it.
  out.Write(Line().X(8).A("T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT"));
  out.Write(Line()
                .X(11)
                .A("NO.")
                .X(6)
                .A("POINTS")
                .X(8)
                .A(labels.length, 3)
                .X(14)
                .A(labels.stress, 3)
                .X(13)
                .A(labels.movement, 3));
  out.Blank();
}

// One listed curve's line and its point lines (the same in the report and
// the plot file).
void WriteListedCurve(const TzCurveResult& curve, OutputFile& out) {
  // After an 8-blank indent, the curve number takes 5 columns, the point count 11 and the depth an
  // E16.4 field. The report and the plot file write identical lines here.
  out.Write(Line().X(8).I(curve.number, 5).I(static_cast<int64_t>(curve.points.size()), 11).E(curve.depth, 16, 4));
  for (const CurvePoint& point : curve.points) {
    // The 40 blanks and the two E fields put each point's load transfer and movement under their
    // headings.
    out.Write(Line().X(40).E(point.value, 17, 4).E(point.movement, 16, 4));
  }
}

// Load as E18.4 and movement as E19.4, with no indent: 37 columns, the same in the report and the
// plot file.
Line TipCurveLine(const CurvePoint& point) { return Line().E(point.value, 18, 4).E(point.movement, 19, 4); }

// Four E fields of 17, 16, 16 and 16 columns: head load, head movement, tip load and tip movement.
Line LoadSettlementLine(const LoadSettlementPoint& row) {
  return Line().E(row.headLoad, 17, 4).E(row.headMovement, 16, 4).E(row.tipLoad, 16, 4).E(row.tipMovement, 16, 4);
}

void WriteLoadSettlementTable(const RunRecord& r, const ListingLabels& labels, OutputFile& out) {
  out.Blank(3);
  out.Write(Line().X(22).A("LOAD VERSUS SETTLEMENT CURVE"));
  out.Write(Line().X(22).A("****************************"));
  out.Blank(3);
  out.Write(Line().X(8).A("TOP  LOAD     TOP MOVEMENT       TIP  LOAD ").X(5).A("TIP MOVEMENT"));
  out.Write(Line()
                .X(11)
                .A(labels.force, 3)
                .X(13)
                .A(labels.movement, 3)
                .X(14)
                .A(labels.force, 3)
                .X(12)
                .A(labels.movement, 3));
  // One line per stored point in stored order; the report writes no count line before them.
  for (const LoadSettlementPoint& row : r.loadTransfer.loadSettlement) out.Write(LoadSettlementLine(row));
}

}  // namespace

// Writes, in order, the closing notes, the banner, the listed curves, the tip curve, one warning
// per element that did not converge, and the load-settlement table.
void WriteLoadSettlementReport(const RunRecord& r, OutputFile& out) {
  const ListingLabels labels = ListingLabelsOf(r.input.unitSystem);
  const LoadTransferResult& lt = r.loadTransfer;
  WriteClosingNotes(r, out);
  WriteStarBanner(out, "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
                  "* CURVES FOR AXIAL LOADING                      *");

  WriteCurveListHeading(labels, out);
  for (const TzCurveResult& curve : lt.curves) WriteListedCurve(curve, out);

  out.Blank(3);
  out.Write(Line().X(8).A("TIP   LOAD").X(8).A("TIP MOVEMENT"));
  out.Write(Line().X(12).A(labels.force, 3).X(15).A(labels.movement, 3));
  out.Blank();
  for (const CurvePoint& point : lt.tipCurve) out.Write(TipCurveLine(point));

  // An element whose iteration stopped at its cap, after the movement's
  // element loop.
  for (const LoadDistribution& distribution : lt.distributions) {
    // Element numbers are reported from 1: index 0 prints as element 1, right-aligned in 4
    // columns. The tip movement goes in as E10.3 text, and the message takes exactly these two
    // values.
    for (size_t e = 0; e < distribution.elements.size(); ++e) {
      // Only non-converged elements produce a line; a distribution whose elements all converged
      // writes nothing here.
      if (distribution.elements[e].converged) continue;
      out.Write(Line().X(1).A(ComposeMessage(MessageId::kLoadTransferNotConverged,
                                             {FormatE(distribution.tipMovement, 10, 3),
                                              FormatI(static_cast<int64_t>(e) + 1, 4)})));
    }
  }
  WriteLoadSettlementTable(r, labels, out);
}

// Writes, in order, the curve count, the listed curves, the tip-curve points, the count of
// load-settlement rows, every element line of every distribution, and the load-settlement rows.
// The tip curve and the distributions have no count line of their own.
void WriteLoadSettlementPlot(const RunRecord& r, OutputFile& out) {
  const LoadTransferResult& lt = r.loadTransfer;
  out.Write(FreeFormIntegers({static_cast<int64_t>(lt.curves.size())}));
  for (const TzCurveResult& curve : lt.curves) WriteListedCurve(curve, out);
  for (const CurvePoint& point : lt.tipCurve) out.Write(TipCurveLine(point));
  out.Write(FreeFormIntegers({static_cast<int64_t>(lt.loadSettlement.size())}));
  for (const LoadDistribution& distribution : lt.distributions) {
    for (const LoadDistributionPoint& element : distribution.elements) {
      // Three blanks before each E10.3 field of distance, load and movement: 39 columns per
      // element.
      out.Write(Line().X(3).E(element.distance, 10, 3).X(3).E(element.load, 10, 3).X(3).E(element.movement, 10, 3));
    }
  }
  for (const LoadSettlementPoint& row : lt.loadSettlement) out.Write(LoadSettlementLine(row));
}

// Curves inside the soil range are listed in full. A curve outside it keeps its number and depth
// line, with kTzCurvePoints as the point count, and gets the not-printed message in place of point
// lines.
void WriteVerificationReport(const RunRecord& r, OutputFile& out) {
  WriteStarBanner(out, "* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
                  "* (t-z) CURVES FOR VERIFICATION                 *");
  WriteCurveListHeading(ListingLabelsOf(r.input.unitSystem), out);
  for (const TzCurveResult& curve : r.loadTransfer.verificationCurves) {
    if (curve.inSoilRange) {
      WriteListedCurve(curve, out);
    } else {
      out.Write(Line().X(8).I(curve.number, 5).I(kTzCurvePoints, 11).E(curve.depth, 16, 4));
      out.Write(Line().X(15).A(ComposeMessage(MessageId::kCurveDepthOutsideSoil)));
    }
  }
}

// Counts only the in-range curves, so the count line matches the curves that follow. Out-of-range
// curves leave no line in the plot file.
void WriteVerificationPlot(const RunRecord& r, OutputFile& out) {
  int64_t inRange = 0;
  for (const TzCurveResult& curve : r.loadTransfer.verificationCurves) inRange += curve.inSoilRange ? 1 : 0;
  out.Write(FreeFormIntegers({inRange}));
  for (const TzCurveResult& curve : r.loadTransfer.verificationCurves) {
    if (curve.inSoilRange) WriteListedCurve(curve, out);
  }
}

}  // namespace tavro
