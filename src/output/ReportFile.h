// The report after its head, written from the run's record: every section
// the run produced, in its order.
#pragma once

#include "engine/OutputFile.h"
#include "engine/RunRecord.h"

namespace tavro {

void WriteReportBody(const RunRecord& r, OutputFile& out);

}  // namespace tavro
