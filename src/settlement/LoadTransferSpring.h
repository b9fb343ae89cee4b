// The load-transfer solver's one view of a soil spring: the resistance it
// mobilises at a pile movement z. A side spring returns unit load transfer t
// (working stress), the tip spring returns tip load Q (working force). The
// solver never knows which rule built the point list behind a spring.
#pragma once

#include "engine/TzCurve.h"

namespace tavro {

class LoadTransferSpring {
 public:
  virtual ~LoadTransferSpring() = default;
  virtual double ResistanceAt(double z) const = 0;
};

// Unit transfer of one t-z curve at movement z: linear between its points,
// 0 below its first point, its last transfer held beyond its last point.
double TransferAt(const TzCurve& curve, double z);

// Tip load of the tip curve at movement z: Q(1) at or below the first point,
// linear between points, the last load held beyond the last point.
double TipLoadAt(const TipCurve& tip, double z);

class TipCurveSpring final : public LoadTransferSpring {
 public:
  explicit TipCurveSpring(const TipCurve& tip) : tip_(&tip) {}
  double ResistanceAt(double z) const override { return TipLoadAt(*tip_, z); }

 private:
  const TipCurve* tip_;
};

// Unit side transfer at one depth of the pile: none (above the ground or
// within the zero-friction length), one curve, or two curves interpolated
// linearly in depth between their curve depths.
class DepthSpring final : public LoadTransferSpring {
 public:
  static DepthSpring None() { return DepthSpring(nullptr, nullptr, 0); }
  static DepthSpring Single(const TzCurve& curve) { return DepthSpring(&curve, nullptr, 0); }
  static DepthSpring Between(const TzCurve& upper, const TzCurve& lower, double depth) {
    return DepthSpring(&upper, &lower, depth);
  }

  double ResistanceAt(double z) const override;

  bool IsNone() const { return upper_ == nullptr; }
  const TzCurve* Upper() const { return upper_; }
  const TzCurve* Lower() const { return lower_; }

 private:
  DepthSpring(const TzCurve* upper, const TzCurve* lower, double depth)
      : upper_(upper), lower_(lower), depth_(depth) {}
  const TzCurve* upper_;
  const TzCurve* lower_;  // null for a single curve
  double depth_;          // vertical depth below the pile head, working length
};

}  // namespace tavro
