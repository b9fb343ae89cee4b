// The side resistance summed down the pile, plain and with the LRFD friction
// factors, from the increments of a method's node loop. Each method forms its
// own increments (limited or not, tapered or not); the sums are the same for
// FHWA, USACE, API RP 2A and the CPT-based methods. Revised Lambda factors
// the differences of its own totals, and the user method applies the factor
// before the unit friction: the orders their printed digits follow.
#pragma once

#include <algorithm>

#include "engine/CapacityTable.h"
#include "engine/SegmentTable.h"

namespace tavro {

// The LRFD friction factor of the side increment that ends at node k: that
// of segment k; a node below the last segment takes segment N's.
inline double FrictionFactorEndingAt(const SegmentTable& seg, int node) {
  return seg.lrfdFrictionFactor(std::clamp(node, 1, std::max(seg.segmentCount, 1)));
}

// Writes capacity.unfactoredSide(method, k) and capacity.sideResistance
// (method, k) (factored) for nodes 1 to `nodes`: both 0 at the pile head,
// then the running sums of increment(k), the increment ending at node k.
template <class Increments>
void SumSideIncrements(CapacityTable& cap, const SegmentTable& seg, int method, int nodes,
                       const Increments& increment) {
  double plain = 0;
  double factored = 0;
  cap.unfactoredSide(method, 1) = 0;
  cap.sideResistance(method, 1) = 0;
  for (int k = 2; k <= nodes; ++k) {
    plain += increment(k);
    factored += increment(k) * FrictionFactorEndingAt(seg, k);
    cap.unfactoredSide(method, k) = plain;
    cap.sideResistance(method, k) = factored;
  }
}

}  // namespace tavro
