// Soil state along the pile: the soil column cut into equal segments, every
// property interpolated at mid-depth, and the effective vertical stress at
// the top and bottom of every segment.
#pragma once

#include "engine/Capacities.h"
#include "engine/FixedArray.h"

namespace tavro {

struct SegmentTable {
  int segmentCount = 0;  // N
  double depthStep = 0;  // vertical height of a segment: increment x cos(batter)
  int nodeCount = 0;     // int(embedded length / increment + 1e-6) + 1
  // The critical depth the stress limit and the end bearing take: the
  // given one (critical-depth method 2), or the one found while the table
  // is built (method 1). The USACE side computation finds its own by its
  // own stress and leaves it here: the USACE tip and the first pass's
  // lambda-method tip read that one, every later method the table's again
  // (the second pass builds the table anew).
  double criticalDepth = 0;

  FixedArray<double, kMaxSegments> topDepth;
  FixedArray<double, kMaxSegments> bottomDepth;
  FixedArray<double, kMaxSegments> soilType;  // of the row above the segment
  FixedArray<double, kMaxSegments> earthPressureCoeff;
  FixedArray<double, kMaxSegments> unitWeight;
  FixedArray<double, kMaxSegments> frictionAngle;
  FixedArray<double, kMaxSegments> bearingFactor;
  FixedArray<double, kMaxSegments> maxUnitFriction;
  FixedArray<double, kMaxSegments> maxUnitBearing;
  FixedArray<double, kMaxSegments> shearStrength;
  FixedArray<double, kMaxSegments> remoldedStrength;
  FixedArray<double, kMaxSegments> blowCount;
  FixedArray<double, kMaxSegments> plasticIndex;
  FixedArray<double, kMaxSegments> coneResistance;  // as read: psf (English) or kPa
  FixedArray<double, kMaxSegments> userUnitFriction;  // English: x tension factor, ksf
  FixedArray<double, kMaxSegments> userUnitBearing;
  FixedArray<double, kMaxSegments> lrfdFrictionFactor;
  FixedArray<double, kMaxSegments> lrfdBearingFactor;
  FixedArray<double, kMaxSegments> tzParamA;
  FixedArray<double, kMaxSegments> tzParamB;

  // (1, j) top and (2, j) bottom of segment j; Flat(k) the level sequence.
  LevelArray<kMaxSegments> verticalStress;  // ksf or kPa
  LevelArray<kMaxSegments> limitedStress;   // limited at the critical depth
};

// The least effective stress the cohesive rules divide by (su / sigma'v and
// stress ratios), so that a segment under no stress gives a finite ratio.
constexpr double kLeastStress = 1e-10;
// The least top stress of NGI's sand rule in English units.
constexpr double kLeastTopStressNgiEnglish = 1e-8;

// Raises the stress at level r (1 top, 2 bottom) of segment j to `least`.
// The raised value stays in the table: it is how the methods have always
// run, and the methods computed after the first one that raises it read the
// raised value (a segment under no stress is the only one concerned).
inline double RaiseStressTo(SegmentTable& seg, int r, int j, double least) {
  double& stress = seg.verticalStress(r, j);
  if (stress < least) stress = least;
  return stress;
}

}  // namespace tavro
