// A hand-built soil column for the side-resistance tests: equal segments,
// no limits, LRFD factors of 1, and a pile whose nodes lie on the segment
// bottoms.
#pragma once

#include "TestSupport.h"
#include "engine/Numeric.h"

namespace tavro::test {

// `segments` segments of height `step` (ft or m), a vertical pile embedded
// `increments` steps, outside diameter `diameter` (in or mm), compression.
inline void SetUpColumn(EngineState& s, int unitSystem, int segments, double step, int increments, double diameter) {
  WorkingInput& in = s.input;
  in.unitSystem = unitSystem;
  in.lengthIncrement = step;
  in.totalLength = in.embeddedLength = increments * step;
  in.outsideDiameter = diameter;
  in.tensionReductionFactor = 1.0;
  in.pileType = 1;
  SegmentTable& seg = s.seg;
  seg.segmentCount = segments;
  seg.depthStep = step;
  seg.nodeCount = increments + 1;
  for (int j = 1; j <= segments; ++j) {
    seg.topDepth(j) = (j - 1) * step;
    seg.bottomDepth(j) = j * step;
    seg.soilType(j) = 2;
    seg.earthPressureCoeff(j) = 1.0;
    seg.maxUnitFriction(j) = kNoLimit;
    seg.maxUnitBearing(j) = kNoLimit;
    seg.lrfdFrictionFactor(j) = 1.0;
    seg.lrfdBearingFactor(j) = 1.0;
  }
}

// The same effective stress (and limited stress) at the top and bottom of
// segment j.
inline void SetStress(EngineState& s, int j, double top, double bottom) {
  s.seg.verticalStress(1, j) = top;
  s.seg.verticalStress(2, j) = bottom;
  s.seg.limitedStress(1, j) = top;
  s.seg.limitedStress(2, j) = bottom;
}

inline void SetSand(EngineState& s, int j, double phi, double top, double bottom) {
  s.seg.soilType(j) = 1;
  s.seg.frictionAngle(j) = phi;
  SetStress(s, j, top, bottom);
}

inline void SetClay(EngineState& s, int j, double su, double remolded = 0) {
  s.seg.soilType(j) = 2;
  s.seg.shearStrength(j) = su;
  s.seg.remoldedStrength(j) = remolded;
}

// Soil rows at the given depths (the layer boundaries the FHWA clay rule
// reads).
inline void SetRowDepths(EngineState& s, std::initializer_list<double> depths) {
  int k = 0;
  for (double d : depths) s.input.soil(++k).depth = d;
  s.input.layerCount = k;
}

}  // namespace tavro::test
