// A standard steel section named in [pile]: the perimeter and areas of the
// input model filled from the section table.
#pragma once

#include <toml++/toml.h>

#include "casefile/CaseReading.h"
#include "sections/SteelSections.h"
#include "tavro/Input.h"

namespace tavro::casefile {

// The dimensions of `section` as a case holds them: in the case's units,
// kept to 12 significant digits.
sections::SectionValues CaseSectionValues(const sections::SteelSection& section, int32_t unitSystem);

// Reads pile.section and pile.section_tip_area of the [pile] table `pile`
// (null for none) into `in`, after its plain keys: fills the perimeter, the
// tip area, the cross-section area and section_area "given" from the table
// where the case does not give them, and notes each value given beside the
// section that differs from the table's.
void ReadSection(CaseReading& reading, const toml::table* pile, AnalysisInput& in);

}  // namespace tavro::casefile
