// Notes and warnings on an input the analysis accepts but a designer should
// look at twice: a tip movement that also selects an FHWA adhesion case, a
// value far outside its field's range in its unit (a diameter in metres
// where millimetres are expected, a strength in ksf where psf is), and soil
// rows given one per layer. They go to the console and the results, never to
// the report.
#pragma once

#include <optional>
#include <vector>

#include "output/Messages.h"
#include "tavro/Input.h"
#include "tavro/Results.h"

namespace tavro {

struct InputNote {
  MessageId id;
  MessageValues values;
  Severity severity = Severity::kWarning;
  int soilRow = 0;
  std::optional<double> depth;
};

// The notes on `input` (checked and accepted) and its CPT profile, in the
// order of the input data file.
std::vector<InputNote> InputNotesOf(const AnalysisInput& input, const CptProfile& cpt);

}  // namespace tavro
