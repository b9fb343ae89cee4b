// The plot data file read by the host's charts.
#pragma once

#include "engine/EngineState.h"

namespace tavro {

// Header line: number of capacity curves, rows per curve, unit system and
// the method chosen for load transfer.
void WritePlotHeader(EngineState& s);
// One capacity-curve line of method m (MethodIndex) at node i.
void WriteCurveRow(EngineState& s, int method, int node);

}  // namespace tavro
