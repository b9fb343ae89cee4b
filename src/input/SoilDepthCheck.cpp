// The soil profile must reach below the pile tip by two pile diameters: the
// end-bearing averages look that far below the tip.
#include <cmath>
#include <string>

#include "engine/EngineState.h"
#include "input/InputModel.h"
#include "output/FieldFormat.h"
#include "output/Messages.h"
#include "output/RunLog.h"

namespace tavro {
namespace {

// Vertical depth of the pile tip plus two outside diameters (the diameter
// taken from inches or millimetres to the length unit).
double RequiredSoilDepth(const WorkingInput& in) {
  const double batter = in.batterRadians;
  const double embedded = in.embeddedLength;
  if (in.unitSystem == kEnglishUnits) return std::cos(batter) * embedded + 2 * in.outsideDiameter / 12;
  if (in.unitSystem == kSiUnits) return std::cos(batter) * embedded + 2 * in.outsideDiameter / 1000;
  return 0;
}

}  // namespace

bool CheckSoilDepth(EngineState& s) {
  const WorkingInput& in = s.input;
  s.requiredDepth = RequiredSoilDepth(in);
  const std::string& length = s.units.length;

  // The soil rows stop above the required depth: the rows are extended by
  // the last one, the run goes on.
  if (s.requiredDepth > in.givenDepth(in.layerCount)) {
    WriteConsoleLine(s, "");
    WriteConsoleLine(s, "");
    WriteConsoleLine(s, "");
    const MessageValues values = {FormatF(s.requiredDepth, 10, 2), length};
    for (const std::string& text : ComposeMessageLines(MessageId::kSoilRowsEndAboveTip, values)) {
      WriteConsoleLine(s, Line().X(10).A(text).str());
    }
    RecordMessage(s, MessageId::kSoilRowsEndAboveTip, ComposeMessage(MessageId::kSoilRowsEndAboveTip, values),
                  Severity::kNote, 0, s.requiredDepth);
    // The analysed column reaches the required depth: the words above are
    // the report's, but the run goes on.
    if (s.requiredDepth <= in.analysisDepth) {
      const std::string held = ComposeMessage(MessageId::kSoilRowsHeldBelow, {FormatF(in.analysisDepth, 10, 2), length});
      WriteConsoleLine(s, Line().X(10).A(held).str());
      RecordMessage(s, MessageId::kSoilRowsHeldBelow, held, Severity::kNote, 0, in.analysisDepth);
    }
  }

  // The analysed soil column stops above the required depth: the run stops.
  if (s.requiredDepth > in.analysisDepth) {
    const MessageValues values = {FormatF(in.analysisDepth, 7, 2), length, FormatF(s.requiredDepth, 10, 2)};
    s.record.requiredDepth = s.requiredDepth;
    s.record.sections.emplace_back(ReportSection::Kind::kSoilColumnTooShallow);
    RecordMessage(s, MessageId::kSoilColumnTooShallow, ComposeMessage(MessageId::kSoilColumnTooShallow, values),
                  Severity::kError, 0, in.analysisDepth);
    return false;
  }
  return true;
}

}  // namespace tavro
