#include "static/UserMethod.h"

namespace tavro {

// Not built yet.
void ComputeUserLoadTransfer(EngineState&) {}

}  // namespace tavro
