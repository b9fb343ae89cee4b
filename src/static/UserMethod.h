// Side and tip resistance from the unit values the user gives on every soil
// row ("GENERAL METHOD").
#pragma once

namespace tavro {

struct EngineState;

void ComputeUserLoadTransfer(EngineState& s);

}  // namespace tavro
