// The results section of the report: the COMPUTATION RESULT heading, the
// segment-count warning and the capacity table of every reported method.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/OutputFile.h"
#include "engine/RunRecord.h"

namespace tavro {

void WriteResultHeading(OutputFile& report);
// The lines of the warning for a soil column of more than 500 segments, on
// the console and in the report.
std::vector<std::string> SegmentWarningLines(int segmentCount);
// The table of one method as its record holds it.
void WriteMethodTable(const RunRecord& r, const MethodResult& table, OutputFile& report);

// Rows of every results table: nodes 1, 1 + k, 1 + 2k, ... and the last
// node once (k = output interval, taken as at least 1).
int ResultRowCount(int nodeCount, int outputInterval);
// Calls `row` with the node number of every row of a results table.
void ForEachTableRow(int nodeCount, int outputInterval, const std::function<void(int)>& row);

}  // namespace tavro
