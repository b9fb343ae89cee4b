// The cone resistance a segment takes, for the end bearing of the classic
// methods and for the CPT-based methods alike.
#pragma once

#include <optional>

namespace tavro {

struct EngineState;

// The measured cone resistance at segment j, in ksf (English, from the psf
// of the input) or kPa: the soil row's own value where it gives one, else
// the CPT profile at `profileDepth`; none where neither does (the caller
// then correlates it with the blow count).
std::optional<double> MeasuredConeResistance(const EngineState& s, int j, double profileDepth);

}  // namespace tavro
