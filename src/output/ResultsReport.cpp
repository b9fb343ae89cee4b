#include "output/ResultsReport.h"

namespace tavro {

// Not built yet.
void WriteResultHeading(EngineState&) {}
void WriteSegmentWarning(EngineState&, int) {}
void WriteMethodTable(EngineState&, int) {}

}  // namespace tavro
