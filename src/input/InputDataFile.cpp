#include "input/InputModel.h"

namespace tavro {

// Not built yet: the records of the input data file.
void ReadInputDataFile(EngineState&, const TextLines&) {}

}  // namespace tavro
