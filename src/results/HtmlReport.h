// The results of a run as one self-contained HTML page: no script, no
// network, no other file; charts as inline SVG; prints on A4.
//
// At the top the summary a designer reads first (the pile, the soil column
// to scale, the capacity at the pile tip by every method, the head movement
// under the loads of the load-settlement curve); then the charts, the input
// tables, every message and the run's identification. A run that did not
// complete gets a page that says so and why.
#pragma once

#include <string>

#include "tavro/Results.h"

namespace tavro::results {

std::string HtmlReport(const Results& results);

}  // namespace tavro::results
