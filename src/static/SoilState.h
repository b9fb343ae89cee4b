// Soil state along the pile: the soil column cut into equal segments with
// every property interpolated at mid-depth, completed where the input left
// it blank, and the effective vertical stress (plain and limited at the
// critical depth) at the top and bottom of every segment.
#pragma once

#include "engine/Capacities.h"
#include "engine/WorkingInput.h"

namespace tavro {

struct EngineState;

// Largest number of segments the soil column may be cut into.
constexpr int kSegmentLimit = kMaxSegments;

// Number of segments of the soil column: int(analysisDepth / increment +
// 1e-6). Not bounded: the caller compares it with kSegmentLimit.
int SegmentCountOf(const WorkingInput& input);

// Number of pile nodes (penetrations 0, increment, 2 x increment, ...):
// int(embedded length / increment + 1e-6) + 1.
int NodeCountOf(const WorkingInput& input);

// Closes up layers thinner than half an increment and widens those thinner
// than a whole increment to exactly one, row by row from the top, so that
// every segment lies within one layer or at a jump between two. The derived
// input holds its rows so (their depths as given are kept beside them).
void SnapThinLayers(WorkingInput& in);

// Rebuilds the segment table from the input: interpolated soil properties,
// friction angles from blow counts and shear strengths from the cone where
// the rows leave them 0, effective stresses, the critical depth (method 1)
// and the stresses limited at the critical depth. The entries past the last
// segment, up to the table's capacity, repeat the last segment, so a pile
// node below the soil column reads the deepest soil state.
void BuildSegmentTable(EngineState& s);

// Friction angle (degrees) of a sand from its SPT blow count n > 0 and the
// effective vertical stress in psi: three curves for 0, 20 and 40 psi,
// blended in between, then capped by the maximum angle for the blow count.
double FrictionAngleFromBlowCount(double n, double stressPsi);

}  // namespace tavro
