// The plot data file read by the host's charts.
#pragma once

#include "engine/OutputFile.h"
#include "engine/RunRecord.h"

namespace tavro {

// The whole plot file of a completed run: the header line (number of
// capacity curves, rows per curve, unit system, the method chosen for load
// transfer), the curve of every reported method, the load-settlement part.
void WritePlotFile(const RunRecord& r, OutputFile& plot);
// The plot file after its header line: the sections of the record in order.
void WritePlotBody(const RunRecord& r, OutputFile& plot);

// One capacity-curve line per row of the method's table.
void WriteCapacityCurve(const RunRecord& r, const MethodResult& table, OutputFile& plot);

}  // namespace tavro
