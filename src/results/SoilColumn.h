// The soil column beside the pile, depths to scale: the layers of the soil
// rows as the analysis uses them, the ground, the stickup and the pile tip.
#pragma once

#include <string>

#include "tavro/Results.h"

namespace tavro::results {

// An <svg> element (data-chart "soil-column").
std::string SoilColumnSvg(const Results& results);

}  // namespace tavro::results
