// Tip resistance of the method being computed at every pile node: end
// bearing on the wall, friction of the soil plug inside an open pile, the
// plugged end bearing averaged around the tip, the plugged / unplugged
// decision, and the pile's self weight in tension.
#pragma once

namespace tavro {

struct EngineState;

// Fills tipResistance, plugLength and tipControl of `method` (a MethodIndex) for nodes
// 1..nodeCount. Needs the segment table of the pass and, for methods 1, 2
// and 5 to 8, the method's plugUnitFriction column. Leaves side.nodeDepth
// as it finds it; raises verticalStress(2, j) of cohesive segments to 1e-10.
void ComputeTipResistance(EngineState& s, int method);

// Weight of the pile whose tip stands at vertical depth z, buoyant below the
// water table, stickup included (kip or kN).
double PileSelfWeight(EngineState& s, double z);

}  // namespace tavro
