// The results section of the report: the COMPUTATION RESULT heading, the
// segment-count warning and the capacity table of every reported method.
#pragma once

#include "engine/EngineState.h"

namespace tavro {

void WriteResultHeading(EngineState& s);
// Writes the warning for a soil column of more than 500 segments to the
// console and then to the report.
void WriteSegmentWarning(EngineState& s, int segmentCount);
// Writes the table of method m (MethodIndex) and, row by row, its plot-file
// curve.
void WriteMethodTable(EngineState& s, int method);

// Rows of every results table: nodes 1, 1 + k, 1 + 2k, ... and the last
// node once (k = output interval, taken as at least 1).
int ResultRowCount(int nodeCount, int outputInterval);

}  // namespace tavro
