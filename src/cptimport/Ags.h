// The AGS4 reader: the cone penetration tests of groups SCPG and SCPT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cptimport/CptRecord.h"

namespace tavro {

// One row of an AGS file: its fields, unquoted, and the line it starts on.
struct AgsRow {
  std::vector<std::string> fields;
  int line = 0;
};

// Splits AGS text into rows of comma-separated fields. A field in double
// quotes may hold commas, line ends and doubled quotes (""); blank lines
// give no row; lines end in LF or CR LF. Throws CptImportError naming
// `fileName` for a quote left open at the end of the file.
std::vector<AgsRow> ReadAgsRows(std::string_view contents, const std::string& fileName);

// Reads the tests of an AGS4 file: readings from SCPT (SCPT_DPTH,
// SCPT_RES) keyed by LOCA_ID and SCPG_TESN, units from the group's UNIT
// row, tests that SCPG names without readings kept with none. A reading
// with a blank depth or cone resistance is dropped. Throws CptImportError
// naming `fileName`; an AGS 3 file is refused.
CptFile ReadAgs(std::string_view contents, const std::string& fileName);

}  // namespace tavro
