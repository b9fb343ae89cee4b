// The frame shared by the CPT-based side-resistance methods (NGI, ICP/MTD,
// FUGRO, UWA): unit-system constants, the cone resistance of a segment, the
// pile geometry near the tip, the MTD clay rule with its plasticity-index
// check, and the node loop that turns the segment values into unit side
// resistance, trapezoid increments, plain and LRFD-factored sums and the
// profile kept for load transfer.
#pragma once

namespace tavro {

struct EngineState;

// Constants of the run's unit system as the CPT methods use them.
struct CptUnits {
  bool english = false;
  double pa = 0;              // atmospheric pressure, ksf or kPa
  double smallPerLength = 0;  // in per ft or mm per m
  double conePerBlow = 0;     // 2.8 pa: cone resistance per SPT blow
};
CptUnits CptUnitsOf(const EngineState& s);

// True when segment j takes a method's sand rule: soil type at most 1 in
// English, within 1e-6 of 1 in SI. Clay and silt take the clay rule.
bool IsCptSand(const EngineState& s, int j);

// Along-pile length (j - 1) x lengthIncrement of the top of segment j: the
// depth at which the methods read the CPT profile and from which they
// measure the distance to the tip.
double AlongPileLength(const EngineState& s, int j);

// Distance from the top of segment j to the tip of the fully embedded pile,
// in inches or millimetres; negative below the tip.
double DistanceToTip(const EngineState& s, int j);

// True when the top of segment j lies above the tip of the fully embedded
// pile by more than the depth tolerance.
bool IsAboveTip(const EngineState& s, int j);

// Inside diameter at the tip (in or mm) and the open-tip test on it alone.
double TipInsideDiameter(const EngineState& s);
bool IsOpenTip(const EngineState& s);

// Equivalent radius R* = sqrt((D^2 - Di^2) / 4) of the steel annulus at the
// tip, in inches or millimetres. A section with no wall left at the tip
// (Di >= D) is held at 1e-5 so that the ratios h / R* stay finite.
double EquivalentRadius(const EngineState& s);

// x^p for x > 0 and 0 otherwise: the stress and strength powers of the
// methods, whose limit at zero is zero, kept finite for a negative base.
double PowerOrZero(double x, double p);

// Cone resistance of sand segment j in ksf or kPa: the soil table's value,
// else the CPT profile at the segment's along-pile depth, else 2.8 pa per
// blow.
double SegmentConeResistance(const EngineState& s, int j);

// Pile-clay interface friction angle in degrees from the plasticity index
// in percent; a negative index (no data) gives 34.
double InterfaceAngleFromPI(double plasticIndex);

// Writes the missing-plasticity-index line when segment j carries none
// (method: the MethodIndex being computed).
void CheckPlasticIndex(EngineState& s, int j, int method);

// The MTD clay rule (ICP/MTD, FUGRO, UWA): unit side resistance at the top
// and bottom of segment j from the vertical stress, the interface angle,
// the sensitivity, the yield stress ratio and friction fatigue in h / R*;
// the same values go to the plug column of `method`.
void MtdClayFriction(EngineState& s, int j, int method);

// Shaft perimeter of the straight pile in the length unit: pi D / 12 (ft)
// or pi D / 1000 (m), pi in single precision.
double ShaftPerimeter(const EngineState& s);

// Number of length increments in the embedded length: the nodes are
// 1..n + 1.
int EmbeddedIncrements(const EngineState& s);

// Unit side resistance at every node k = 1..n + 1 read from
// side.segmentUnitSide at the vertical node depth (0 above the zero-friction
// length); leaves side.nodeDepth holding the vertical node depths
// (k - 1) x depthStep, one entry past the last node included.
void InterpolateNodeUnitSide(EngineState& s);

// The whole node loop of the CPT-based methods: InterpolateNodeUnitSide,
// then increments over one length increment, the load-transfer profile and
// the plain and factored sums of the method of selection flag
// `selectionFlag` (static/SideSums.h).
void AccumulateSideResistance(EngineState& s, int selectionFlag);

// Copies the unit side resistance of method m at every node into the
// capacity table: nodeUnitSideResistance(m, k) = nodeUnitSide(k).
void StoreNodeUnitSide(EngineState& s, int method);

}  // namespace tavro
