#include "settlement/LoadTransferSpring.h"

namespace tavro {

double TransferAt(const TzCurve& curve, double z) {
  const int n = curve.pointCount;
  if (n < 1) return 0;
  // The points are read in place once the count is known to lie within the
  // table.
  (void)curve.movement(n);
  const double* movement = &curve.movement(1);
  const double* transfer = &curve.transfer(1);
  // The first point at or beyond z, or the last point.
  int p = 0;
  while (p < n - 1 && !(z <= movement[p])) ++p;
  const double zp = movement[p];
  if (z < zp) {
    if (p == 0) return 0;
    // z lies above point p - 1 (else the walk had stopped there), so the
    // two movements differ.
    const double z0 = movement[p - 1];
    const double t0 = transfer[p - 1];
    return t0 + (z - z0) * (transfer[p] - t0) / (zp - z0);
  }
  return transfer[p];  // at the point, or beyond the last one
}

double TipLoadAt(const TipCurve& tip, double z) {
  const int n = tip.pointCount;
  if (n < 1) return 0;
  if (z <= tip.movement(1)) return tip.load(1);
  for (int p = 2; p <= n; ++p) {
    const double zp = tip.movement(p);
    if (zp >= z) {
      // The first point at or beyond z: the point before lies below z.
      const double z0 = tip.movement(p - 1);
      const double q0 = tip.load(p - 1);
      return q0 + (z - z0) * (tip.load(p) - q0) / (zp - z0);
    }
  }
  return tip.load(n);
}

double DepthSpring::ResistanceAt(double z) const {
  if (upper_ == nullptr) return 0;
  const double t0 = TransferAt(*upper_, z);
  if (lower_ == nullptr) return t0;
  const double t1 = TransferAt(*lower_, z);
  return t0 + (depth_ - upper_->curveDepth) * (t1 - t0) / (lower_->curveDepth - upper_->curveDepth);
}

}  // namespace tavro
