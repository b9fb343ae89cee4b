// API RP 2A side resistance: earth pressure on a pile-soil friction angle 5
// degrees below the soil's in sand, the alpha method in clay, both bounded
// by the API limiting unit friction.
#pragma once

#include "engine/EngineState.h"

namespace tavro {

// Fills sideResistance(4, i) (LRFD-factored), unfactoredSide(4, i) and
// nodeUnitSideResistance(4, i) for every node, and
// leaves side.nodeDepth holding the vertical node depths. A sand segment
// whose maximum unit friction is exactly 9999 gets the API limit for its
// friction angle, in the segment table as well.
void ComputeApiSideResistance(EngineState& s);

// API RP 2A limiting unit skin friction for a sand of friction angle phi,
// ksf (English) or kPa (SI): the value that replaces a maximum of 9999.
double ApiSandFrictionLimit(double phi, bool english);

// API RP 2A adhesion factor of a cohesive soil from its strength ratio
// su / effective stress: 0.5 / sqrt(ratio) up to 1, 0.5 / ratio^0.25 above,
// never more than 1.
double ApiClayAlpha(double shearStrength, double stress);

}  // namespace tavro
