#include "static/StaticAnalysis.h"

namespace tavro {

// Not built yet: segmentation, the design methods and their tables.
void RunStaticAnalysis(EngineState&) {}

}  // namespace tavro
