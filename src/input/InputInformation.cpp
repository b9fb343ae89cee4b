#include "input/InputModel.h"

namespace tavro {

// Not built yet: the depth checks and the input echo.
bool CheckSoilDepth(EngineState&) { return true; }
void WriteInputInformation(EngineState&) {}

}  // namespace tavro
