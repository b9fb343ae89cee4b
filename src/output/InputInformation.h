// The INPUT INFORMATION section of the report: the analysis options, the
// pile, the soil table with the values the engine assumes or estimates
// marked, and the auxiliary tables, written from the run's derived input.
#pragma once

#include "engine/OutputFile.h"
#include "engine/RunRecord.h"

namespace tavro {

void WriteInputInformation(const RunRecord& r, OutputFile& out);

}  // namespace tavro
