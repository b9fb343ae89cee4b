// What the fixed-column report and the plot file of a run hold beyond the
// results record.
#pragma once

#include <string>

#include "tavro/Results.h"

namespace tavro {

struct RunRecord {
  std::string report;
  std::string plot;
};

}  // namespace tavro
