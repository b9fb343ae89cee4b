// A standard steel section named in [pile]: the perimeter and areas of the
// input model filled from the section table.
#pragma once

#include <toml++/toml.h>

#include "casefile/CaseReading.h"
#include "tavro/Input.h"

namespace tavro::casefile {

// Reads pile.section and pile.section_tip_area of the [pile] table `pile`
// (null for none) into `in`, after its plain keys: fills the perimeter, the
// tip area, the cross-section area and section_area "given" from the table
// where the case does not give them, and notes each value given beside the
// section that differs from the table's.
void ReadSection(CaseReading& reading, const toml::table* pile, AnalysisInput& in);

}  // namespace tavro::casefile
