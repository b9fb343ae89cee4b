// The load-settlement part of the report and of the plot file, written from
// the run's record.
#pragma once

#include "engine/OutputFile.h"
#include "engine/RunRecord.h"

namespace tavro {

void WriteLoadSettlementReport(const RunRecord& r, OutputFile& out);
void WriteLoadSettlementPlot(const RunRecord& r, OutputFile& out);
// The t-z curves at the listing depths.
void WriteVerificationReport(const RunRecord& r, OutputFile& out);
void WriteVerificationPlot(const RunRecord& r, OutputFile& out);

}  // namespace tavro
