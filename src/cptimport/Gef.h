// The GEF-CPT-Report reader: one cone penetration test per file.
#pragma once

#include <string>
#include <string_view>

#include "cptimport/CptRecord.h"

namespace tavro {

// True when the first line that holds anything starts with '#', as a GEF
// header does.
bool LooksLikeGef(std::string_view contents);

// Reads the test of a GEF-CPT-Report. Columns are chosen by their quantity
// number in #COLUMNINFO (2 cone resistance; 11 corrected depth, else 1
// penetration length), never by their name. Rows holding a void (compared
// as numbers; -9999 where a column declares none) in either column are
// dropped, and so are readings above the pre-excavated depth
// (#MEASUREMENTVAR 13). Depths stored negative are taken as their absolute
// values. Throws CptImportError naming `fileName`.
CptFile ReadGef(std::string_view contents, const std::string& fileName);

}  // namespace tavro
