#include "input/InputModel.h"

namespace tavro {

// Not built yet: the unit labels.
void SetUnitLabels(EngineState&) {}

}  // namespace tavro
