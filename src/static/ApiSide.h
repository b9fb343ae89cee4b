// API RP 2A side resistance: earth pressure on a pile-soil friction angle 5
// degrees below the soil's in sand, the alpha method in clay, both bounded
// by the API limiting unit friction.
#pragma once

#include "engine/SegmentTable.h"

namespace tavro {

struct EngineState;

// Fills sideResistance(4, i) (LRFD-factored), unfactoredSide(4, i) and
// nodeUnitSideResistance(4, i) for every node, and leaves side.nodeDepth
// holding the vertical node depths.
void ComputeApiSideResistance(EngineState& s);

// The maximum unit friction of segment j as the API method takes it, for its
// side resistance and its soil plug: a sand segment whose maximum is exactly
// 9999, down to the segment numbered as the last node, takes the API limit
// for its friction angle; any other keeps the soil row's.
double ApiMaxUnitFriction(const SegmentTable& seg, int j, bool english);

// API RP 2A limiting unit skin friction for a sand of friction angle phi,
// ksf (English) or kPa (SI): the value that replaces a maximum of 9999.
double ApiSandFrictionLimit(double phi, bool english);

// API RP 2A adhesion factor of a cohesive soil from its strength ratio
// su / effective stress: 0.5 / sqrt(ratio) up to 1, 0.5 / ratio^0.25 above,
// never more than 1.
double ApiClayAlpha(double shearStrength, double stress);

}  // namespace tavro
