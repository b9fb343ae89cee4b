// Side and tip resistance from the unit values the user gives on every soil
// row ("GENERAL METHOD").
#pragma once

#include "engine/EngineState.h"

namespace tavro {

void ComputeUserLoadTransfer(EngineState& s);

}  // namespace tavro
