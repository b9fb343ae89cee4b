#include "output/PlotFile.h"

namespace tavro {

// Not built yet.
void WritePlotHeader(EngineState&) {}
void WriteCurveRow(EngineState&, int, int) {}

}  // namespace tavro
