// The results section of the report: the COMPUTATION RESULT heading, the
// segment-count warning and the capacity table of every reported method.
#pragma once

#include "tavro/EngineState.h"

namespace tavro {

void WriteResultHeading(EngineState& s);
void WriteSegmentWarning(EngineState& s, int segmentCount);
// Writes the table of method m (MethodIndex) and, row by row, its plot-file
// curve.
void WriteMethodTable(EngineState& s, int method);

}  // namespace tavro
